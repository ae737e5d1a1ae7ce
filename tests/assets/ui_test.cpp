// Checks the shipped interface assets: the font and sound catalogues name files that exist and
// load, the fonts cover the languages they serve, every sprite decodes with an alpha channel and
// is documented with its size, and the jigsaw knob template fits the cutter's size rules.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(PB_TEST_SOURCE_DIR) / "data";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

nlohmann::json ReadCatalogue(const std::string& name) {
  std::ifstream in(kData / "catalogues" / name);
  EXPECT_TRUE(in.good()) << name;
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Decodes a PNG and converts it to RGBA32 so pixels can be read the same way for every file.
Surface LoadRgba(const fs::path& path) {
  Surface raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

uint8_t AlphaAt(const SDL_Surface* s, int x, int yFromTop) {
  auto* row = static_cast<const uint8_t*>(s->pixels) + yFromTop * s->pitch;
  return row[x * 4 + 3];
}

std::vector<fs::path> Sprites() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kData / "sprites"))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// ---------------------------------------------------------------------------------------------
// Sprites

TEST(UiSpritesTest, EverySpriteDecodesWithTransparentPixels) {
  const auto files = Sprites();
  ASSERT_GT(files.size(), 100u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    Surface raw(IMG_Load(file.c_str()));
    ASSERT_TRUE(raw) << IMG_GetError();
    EXPECT_NE(raw->format->Amask, 0u) << "no alpha channel";
    Surface rgba = LoadRgba(file);
    ASSERT_TRUE(rgba);
    // Every sprite is a rounded shape, so its corners are see-through.
    EXPECT_LT(AlphaAt(rgba.get(), 0, 0), 255);
    EXPECT_LT(AlphaAt(rgba.get(), rgba->w - 1, rgba->h - 1), 255);
  }
}

TEST(UiSpritesTest, ReadmeListsEverySpriteWithItsSize) {
  std::ifstream in(kData / "sprites" / "README.md");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  // Table rows look like: | `name.png` | 220 × 220 | what it is |
  std::map<std::string, std::pair<int, int>> listed;
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string_view> cells;
    for (std::string_view rest = line; !rest.empty();) {
      const std::size_t bar = rest.find('|');
      cells.push_back(Trimmed(rest.substr(0, bar)));
      rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    if (cells.size() < 4 || !cells[0].empty()) continue;
    const std::string_view name = cells[1], size = cells[2];
    if (name.size() < 7 || name.front() != '`' || name.back() != '`' || !name.ends_with(".png`")) continue;
    const std::size_t times = size.find("×");
    if (times == std::string_view::npos) continue;
    const std::optional<int> width = Number(Trimmed(size.substr(0, times)));
    const std::optional<int> height = Number(Trimmed(size.substr(times + std::string_view("×").size())));
    if (width && height) listed[std::string(name.substr(1, name.size() - 2))] = {*width, *height};
  }

  for (const auto& file : Sprites()) {
    const std::string name = file.filename().string();
    SCOPED_TRACE(name);
    auto found = listed.find(name);
    ASSERT_NE(found, listed.end()) << "not documented";
    Surface s(IMG_Load(file.c_str()));
    ASSERT_TRUE(s);
    EXPECT_EQ(found->second, std::make_pair(s->w, s->h));
    listed.erase(found);
  }
  for (const auto& [name, size] : listed) ADD_FAILURE() << name << " is documented but missing";
}

TEST(UiSpritesTest, KnobTemplateFitsTheCutter) {
  Surface knob = LoadRgba(kData / "sprites" / "knob.png");
  ASSERT_TRUE(knob);
  const int w = knob->w, h = knob->h;
  const int cell = 200;  // the generator's default cell size in mask pixels
  EXPECT_GE(w, 50);
  EXPECT_LE(w, 100);
  EXPECT_LE(2 * w, cell);
  EXPECT_GE(4 * w, cell);
  EXPECT_GE(h * 5, cell);  // depth between a fifth ...
  EXPECT_LE(h * 4, cell);  // ... and a quarter of the cell

  // Base on the bottom row: a solid run in the middle, clear at both ends.
  const int bottom = h - 1;
  EXPECT_EQ(AlphaAt(knob.get(), w / 2, bottom), 255);
  EXPECT_EQ(AlphaAt(knob.get(), 0, bottom), 0);
  EXPECT_EQ(AlphaAt(knob.get(), w - 1, bottom), 0);
  // The head reaches the top row and leaves the top corners clear.
  EXPECT_GT(AlphaAt(knob.get(), w / 2, 0), 0);
  EXPECT_EQ(AlphaAt(knob.get(), 0, 0), 0);
  EXPECT_EQ(AlphaAt(knob.get(), w - 1, 0), 0);

  // A round head on a narrower neck: some row above the base is wider than the narrowest
  // row between them, and the edge is anti-aliased (partial alpha occurs).
  auto rowWidth = [&](int y) {
    int n = 0;
    for (int x = 0; x < w; ++x) n += AlphaAt(knob.get(), x, y) >= 128;
    return n;
  };
  int headWidth = 0, headRow = 0;
  for (int y = 0; y < h; ++y)
    if (rowWidth(y) > headWidth) headWidth = rowWidth(y), headRow = y;
  int neckWidth = w;
  for (int y = headRow; y < h; ++y) neckWidth = std::min(neckWidth, rowWidth(y));
  EXPECT_LT(neckWidth, headWidth * 3 / 4);
  EXPECT_LT(rowWidth(bottom), w);

  int partial = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) partial += AlphaAt(knob.get(), x, y) % 255 != 0;
  EXPECT_GT(partial, 2 * h);
}

// ---------------------------------------------------------------------------------------------
// Fonts

class UiFontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(UiFontsTest, EachFontCoversItsLanguages) {
  const auto catalogue = ReadCatalogue("fonts.json");
  ASSERT_TRUE(catalogue.contains("fonts"));
  ASSERT_EQ(catalogue["fonts"].size(), 2u);

  // Entry 0 serves every Latin-script language, entry 1 Russian.
  const std::vector<std::vector<std::u32string>> samples = {
      {U"Puzzle time! Choose a picture", U"¡Elige una imagen! ñ á é í ó ú ü ¿", U"Escolha uma imagem: ã õ ç â ê ô à",
       U"Wähle ein Bild: ä ö ü ß Ä Ö Ü", U"Scegli un'immagine: à è é ì ò ù",
       U"Choisis une image : à â ç é è ê ë î ï ô û ù œ", U"Pilih gambar", U"Pilih gambar untuk dimainkan",
       U"Chọn một bức tranh: ă â đ ê ô ơ ư Ắ Ằ Ẳ Ẵ Ặ ờ ở ỡ ợ ự ữ ử ừ ứ ỹ ỷ ỵ ỳ Đ"},
      {U"Выбери картинку! Ёё Жж Щщ Ъъ Ыы Ээ Юю Яя"},
  };
  for (size_t i = 0; i < 2; ++i) {
    const std::string path = (kData / catalogue["fonts"][i].get<std::string>()).string();
    SCOPED_TRACE(path);
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    for (const auto& text : samples[i]) {
      for (char32_t c : text) {
        if (c == U' ') continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << uint32_t(c);
      }
    }
    TTF_CloseFont(font);
  }
}

TEST_F(UiFontsTest, FontsShipWithTheirLicence) {
  for (const char* licence : {"Comfortaa-OFL.txt", "Andika-OFL.txt"}) {
    std::ifstream in(kData / "fonts" / licence);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SIL Open Font License, Version 1.1"), std::string::npos) << licence;
  }
}

// ---------------------------------------------------------------------------------------------
// Sounds

class UiSoundsTest : public ::testing::Test {
 protected:
  static constexpr int kRate = 44100;
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  struct Clip {
    std::vector<int16_t> samples;  // interleaved stereo
    double Seconds() const { return samples.size() / 2.0 / kRate; }
  };

  static Clip Load(const std::string& relative) {
    Clip clip;
    Mix_Chunk* chunk = Mix_LoadWAV((kData / relative).c_str());
    EXPECT_NE(chunk, nullptr) << relative << ": " << Mix_GetError();
    if (!chunk) return clip;
    const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
    clip.samples.assign(begin, begin + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return clip;
  }

  // A looping clip must not click where its end meets its start. Across the seam, the curvature
  // of the wave (second difference of neighbouring samples) stays within what 95 % of the clip
  // shows; a cut at a random point breaks the curve by about the clip's loudness.
  static void ExpectSeamless(const Clip& clip, const std::string& name) {
    const auto& s = clip.samples;
    const size_t frames = s.size() / 2;
    ASSERT_GT(frames, 4000u) << name;
    for (int channel = 0; channel < 2; ++channel) {
      auto at = [&](size_t frame) { return int(s[(frame % frames) * 2 + channel]); };
      auto curve = [&](size_t frame) { return std::abs(at(frame) - 2 * at(frame + 1) + at(frame + 2)); };
      std::vector<int> inside;
      for (size_t i = 0; i + 2 < frames; ++i) inside.push_back(curve(i));
      auto typical = inside.begin() + inside.size() * 95 / 100;
      std::nth_element(inside.begin(), typical, inside.end());
      const int seam = std::max(curve(frames - 2), curve(frames - 1));
      EXPECT_LE(seam, *typical) << name << " channel " << channel;
    }
  }
};

// The tunes of the catalogue's "music": an entry is one tune or a list of tunes to take by turns.
std::vector<std::string> MusicTunes(const nlohmann::json& catalogue) {
  std::vector<std::string> tunes;
  for (const auto& entry : catalogue["music"]) {
    if (entry.is_string())
      tunes.push_back(entry.get<std::string>());
    else
      for (const auto& tune : entry) tunes.push_back(tune.get<std::string>());
  }
  return tunes;
}

TEST_F(UiSoundsTest, CatalogueNamesEveryClipTheGameAsksFor) {
  const auto catalogue = ReadCatalogue("sounds.json");
  ASSERT_EQ(catalogue["music"].size(), 2u);
  ASSERT_EQ(catalogue["effects"].size(), 10u);
  ASSERT_TRUE(catalogue["click"].is_string());
  ASSERT_EQ(catalogue["altClicks"].size(), 2u);

  std::vector<std::string> all = MusicTunes(catalogue);
  for (const auto* list : {&catalogue["effects"], &catalogue["altClicks"]})
    for (const auto& entry : *list) all.push_back(entry.get<std::string>());
  all.push_back(catalogue["click"].get<std::string>());
  for (const auto& name : all) {
    SCOPED_TRACE(name);
    const Clip clip = Load(name);
    ASSERT_FALSE(clip.samples.empty());
    const auto loudest = *std::max_element(clip.samples.begin(), clip.samples.end(),
                                           [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(loudest), 8000) << "too quiet to hear";
  }
}

TEST_F(UiSoundsTest, MusicLoopsAreLongAndSeamless) {
  const auto catalogue = ReadCatalogue("sounds.json");
  const std::vector<std::string> tunes = MusicTunes(catalogue);
  EXPECT_GE(tunes.size(), 3u) << "a menu tune and two jigsaw tunes";
  for (const std::string& name : tunes) {
    const Clip clip = Load(name);
    EXPECT_GE(clip.Seconds(), 30.0) << name;
    EXPECT_LE(clip.Seconds(), 60.0) << name;
    ExpectSeamless(clip, name);
  }
}

TEST_F(UiSoundsTest, EffectsAreShortAndTheRewardWaitLoopsSeamlessly) {
  const auto catalogue = ReadCatalogue("sounds.json");
  for (size_t i = 0; i < catalogue["effects"].size(); ++i) {
    const std::string name = catalogue["effects"][i].get<std::string>();
    const Clip clip = Load(name);
    EXPECT_LE(clip.Seconds(), 3.0) << name;
    if (i == 5) ExpectSeamless(clip, name);  // played looped until the reward is collected
  }
  // A click answers a tap at once: short, and loud from its first milliseconds.
  std::vector<std::string> clicks = {catalogue["click"].get<std::string>()};
  for (const auto& entry : catalogue["altClicks"]) clicks.push_back(entry.get<std::string>());
  for (const auto& name : clicks) {
    const Clip clip = Load(name);
    EXPECT_LE(clip.Seconds(), 0.25) << name;
    const size_t first10ms = kRate / 100 * 2;
    ASSERT_GT(clip.samples.size(), first10ms);
    int peak = 0;
    for (size_t i = 0; i < first10ms; ++i) peak = std::max(peak, std::abs(int(clip.samples[i])));
    EXPECT_GT(peak, 4000) << name;
  }
}

TEST(UiCataloguesTest, MoreAppsEntriesHaveAnIconAndALink) {
  const auto catalogue = ReadCatalogue("moreapps.json");
  ASSERT_TRUE(catalogue.contains("apps"));
  ASSERT_GE(catalogue["apps"].size(), 3u);
  ASSERT_LE(catalogue["apps"].size(), 5u);
  for (const auto& app : catalogue["apps"]) {
    const std::string icon = app.value("icon", "");
    SCOPED_TRACE(icon);
    EXPECT_TRUE(fs::exists(kData / icon));
    EXPECT_FALSE(app.value("name", "").empty());
    EXPECT_EQ(app.value("androidURL", "").rfind("https://", 0), 0u);
  }
}

}  // namespace
