#include "ui/menu_table.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void BuildMenuTable(MenuTable&, std::string_view) {}
}  // namespace albumist
