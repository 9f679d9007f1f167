namespace game {
// Shown in the log at start-up.
const char* Version() { return "0.1"; }
}  // namespace game
