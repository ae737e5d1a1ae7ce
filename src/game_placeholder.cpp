// Keeps the library non-empty while subsystems are filled in.
namespace game_detail { int placeholder = 0; }
