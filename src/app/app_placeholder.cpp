// Keeps the library non-empty while the scene data is filled in.
namespace app_detail { int placeholder = 0; }
