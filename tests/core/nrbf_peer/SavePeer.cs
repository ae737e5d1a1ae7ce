// The .NET side of the save file tests. Compiled by the tests as "Assembly-CSharp.exe" and run on
// Mono, whose BinaryFormatter is the reference for the save format.
//
//   write DIR   every DIR/NAME.fields (one "member=value" line per member) -> DIR/NAME.dat
//   read DIR    every DIR/NAME.dat -> DIR/NAME.out, in the same member=value form
//
// Values: true/false, decimal integers, null, s:HEX for a string (its UTF-8 bytes), a:BITS for a
// bool array ("a:" alone when it is empty). Strings with the same text are given as one string
// object, so the formatter writes the later ones as references to the first.
using System;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Derazu_Rezidi
{
    [Serializable]
    public class GameData
    {
        public bool sound_state = true;
        public bool music_state = true;
        public int age_group;
        public int difficulty;
        public string level_completed;
        public int timesPlayed;
        public int coins;
        public string dailyBonusTime;
        public int dailyBonusNumber;
        public bool showRateUs = true;
        public bool showWelcome = true;
        public int dinoPeiceRecieved;
        public int language;
        public int inHouseAdNumber;
        public string inHouseFileId;
        public string inHouseAdURL;
        public bool isInHouseAdClicked;
        public bool[] sceneBackGroundLocked;
    }
}

static class SavePeer
{
    static FieldInfo[] Fields()
    {
        return typeof(Derazu_Rezidi.GameData).GetFields(BindingFlags.Public | BindingFlags.Instance);
    }

    static object Parse(Type type, string text)
    {
        if (text == "null") return null;
        if (type == typeof(bool)) return text == "true";
        if (type == typeof(int)) return int.Parse(text);
        if (type == typeof(string))
        {
            string hex = text.Substring(2);
            byte[] bytes = new byte[hex.Length / 2];
            for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
            return string.Intern(Encoding.UTF8.GetString(bytes));
        }
        string bits = text.Substring(2);
        bool[] flags = new bool[bits.Length];
        for (int i = 0; i < bits.Length; i++) flags[i] = bits[i] == '1';
        return flags;
    }

    static string Format(object value)
    {
        if (value == null) return "null";
        if (value is bool) return (bool)value ? "true" : "false";
        if (value is int) return ((int)value).ToString();
        if (value is string)
        {
            StringBuilder hex = new StringBuilder("s:");
            foreach (byte b in Encoding.UTF8.GetBytes((string)value)) hex.Append(b.ToString("x2"));
            return hex.ToString();
        }
        StringBuilder bits = new StringBuilder("a:");
        foreach (bool flag in (bool[])value) bits.Append(flag ? '1' : '0');
        return bits.ToString();
    }

    static void Write(string dir)
    {
        foreach (string path in Directory.GetFiles(dir, "*.fields"))
        {
            var data = new Derazu_Rezidi.GameData();
            foreach (string line in File.ReadAllLines(path))
            {
                int eq = line.IndexOf('=');
                if (eq < 0) continue;
                FieldInfo field = typeof(Derazu_Rezidi.GameData).GetField(line.Substring(0, eq));
                field.SetValue(data, Parse(field.FieldType, line.Substring(eq + 1)));
            }
            using (var stream = File.Create(Path.ChangeExtension(path, ".dat")))
                new BinaryFormatter().Serialize(stream, data);
        }
    }

    static void Read(string dir)
    {
        foreach (string path in Directory.GetFiles(dir, "*.dat"))
        {
            var text = new StringBuilder();
            try
            {
                object root;
                using (var stream = File.OpenRead(path)) root = new BinaryFormatter().Deserialize(stream);
                foreach (FieldInfo field in Fields())
                    text.Append(field.Name).Append('=').Append(Format(field.GetValue(root))).Append('\n');
            }
            catch (Exception e)
            {
                text.Append("error=").Append(e.GetType().Name).Append(": ").Append(e.Message).Append('\n');
            }
            File.WriteAllText(Path.ChangeExtension(path, ".out"), text.ToString());
        }
    }

    static int Main(string[] args)
    {
        if (args.Length != 2) return 2;
        if (args[0] == "write") Write(args[1]);
        else if (args[0] == "read") Read(args[1]);
        else return 2;
        return 0;
    }
}
