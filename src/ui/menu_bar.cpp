#include "ui/menu_bar.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void DrawMenuLine(Screen&, const MenuTable&, int) {}
void MenuBar(Screen&, const MenuTable&, int&, int& item, int) { item = 0; }
}  // namespace albumist
