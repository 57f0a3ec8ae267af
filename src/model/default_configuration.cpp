/*
 * Resets both records to zero bytes, then sets the fields that start with another value; printer
 * labels and codes stay NUL.
 */
#include "model/default_configuration.h"

namespace albumist {
namespace {

constexpr const char* kBuiltInTypeNames[3] = {"User Type #1", "User Type #2", "User Type #3"};
constexpr const char* kBuiltInConditionNames[3] = {"Cond #1", "Cond #2", "Cond #3"};

}  // namespace

void DefaultConfiguration(SettingsRecord& settings, PrinterRecord& printer) {
  settings = SettingsRecord{};
  settings.setVersionText(kVersionText);
  settings.setReservedWord(1);
  settings.setStampCount(100);
  for (int i = 0; i < 3; ++i) {
    // The 12 characters of a built-in type name get one blank to fill the field's 13.
    settings.setUserTypeName(i, kBuiltInTypeNames[i]);
    settings.setUserConditionName(i, kBuiltInConditionNames[i]);
  }
  printer = PrinterRecord{};
  printer.setActivePrinter(1);
}

}  // namespace albumist
