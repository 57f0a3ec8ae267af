#include "files/configuration.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void DefaultConfiguration(SettingsRecord& s, PrinterRecord&) { s.setStampCount(100); }
void LoadConfiguration(Program& p) { DefaultConfiguration(p.settings, p.printer); }
void SaveConfiguration(Program&) {}
void EditOptions(Program&) {}
}  // namespace albumist
