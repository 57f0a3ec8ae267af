// make-sample FILE: writes a worksheet of about sixty invented stamps, so that a newcomer has
// something to load, sort, search and print at once. The lines are what typing them in would have
// stored: catalogue numbers right-justified in 8 characters, text fields blank-padded, the total
// value the number owned times the market value. An existing file is never replaced.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "files/configuration.h"
#include "model/default_configuration.h"
#include "model/stamp_record.h"

namespace {

using albumist::PrinterRecord;
using albumist::SettingsRecord;
using albumist::StampRecord;

// A small fixed-seed generator: the same sample on every machine.
class Dice {
 public:
  // Each call moves state_ on by a fixed odd step, wrapping at 32 bits, and returns a scrambled
  // copy; the scrambling never feeds back into state_.
  std::uint32_t Next() {
    std::uint32_t z = (state_ += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
  }
  // Both ends are included: Between(1, 4) takes the remainder by 4 and adds 1. high must not be
  // below low, since high = low - 1 would divide by zero.
  int Between(int low, int high) { return low + static_cast<int>(Next() % (high - low + 1)); }
  // The vector must not be empty, because its size is the divisor. The result refers to an element
  // of the vector and not to a copy.
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[Next() % v.size()];
  }

 private:
  std::uint32_t state_ = 1986;
};

const std::vector<std::string> kCountries = {"USA",    "Canada", "GB",     "France",  "Germany",
                                             "Italy",  "Sweden", "Norway", "Austria", "Swiss",
                                             "Mexico", "Japan",  "Brazil", "Denmark", "Ireland"};
const std::vector<std::string> kSubjects = {
    "Lighthouse", "Harbour",   "Eagle",   "Rose",      "Schooner", "Bridge",  "Locomotive",
    "Owl",        "Castle",    "Biplane", "Wheat",     "Arms",     "Fox",     "Tulip",
    "Steam tug",  "Waterfall", "Glacier", "Post horn", "Swan",     "Windmill"};
const std::vector<std::string> kColours = {"red",    "blue",  "green",  "brown",
                                           "violet", "black", "orange", "olive"};
const std::vector<int> kFaceCents = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25, 30, 50, 100, 200};
// Repeating an entry weights the draw: "Single Stamp" fills 4 of the 11 places.
const std::vector<std::string> kTypes = {
    "Single Stamp", "Single Stamp", "Single Stamp",  "Single Stamp", "Plate Block", "Sheet",
    "Souvenir Sht", "Setenant",     "Coil Attached", "Booklet Pane", "Line Pair"};
const std::vector<std::string> kConditions = {"Mint Fine", "Mint Avg.", "Used Fine", "Used Avg.",
                                              "Hinged F",  "Hinged A",  "NH Fine",   "NH Avg."};
const std::vector<std::string> kComments = {
    "Bought at club auction", "Gift from a friend", "Light cancel",     "Original gum",
    "Short perf at top",      "Certificate kept",   "From a mixed lot", "Upgrade wanted"};

// Text that already fills the width comes back whole and is not cut; "212" in 8 characters gets
// five blanks in front.
std::string RightJustified(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Rounds to two decimals: 1.236 becomes 123.6, then 124, then 1.24.
double Cents(double value) {
  return std::round(value * 100.0) / 100.0;
}

// Gives "25c" for 25 and "$2" for 200. The division drops odd cents, so amounts from 100 up must
// be whole dollars, as those in kFaceCents are.
std::string FaceText(int cents) {
  return cents < 100 ? std::to_string(cents) + "c" : "$" + std::to_string(cents / 100);
}

StampRecord MakeLine(Dice& dice, const std::string& catalogNo) {
  StampRecord r;
  int face = dice.Pick(kFaceCents);
  r.setCatalogNo(RightJustified(catalogNo, StampRecord::kCatalogNoWidth));
  r.setDescription(dice.Pick(kSubjects) + " " + FaceText(face) + " " + dice.Pick(kColours));
  r.setCountry(dice.Pick(kCountries));
  int year = dice.Between(28, 89);
  r.setIssueMonth(static_cast<std::int16_t>(dice.Between(1, 12)));
  r.setIssueYear(static_cast<std::int16_t>(year));
  r.setFaceValue(static_cast<float>(face / 100.0));
  r.setAcqMonth(static_cast<std::int16_t>(dice.Between(1, 12)));
  // The year of acquisition never precedes the year of issue: issued in 85 gives 85 to 99, issued
  // in 40 gives 70 to 99. As issue years end at 89, the range is never empty.
  r.setAcqYear(static_cast<std::int16_t>(dice.Between(std::max(year, 70), 99)));
  const std::string& type = dice.Pick(kTypes);
  r.setStampType(type);
  r.setCondition(dice.Pick(kConditions));
  // The second draw happens only for single stamps; about one in four of them is owned 2 to 4
  // times, and other types once.
  bool several = type == "Single Stamp" && dice.Between(1, 4) == 1;
  int owned = several ? dice.Between(2, 4) : 1;
  r.setNumberOwned(owned);
  // Older issues and multiples are worth more; a few are worth a great deal.
  double market = (0.15 + (90 - year) * 0.08) * (type == "Single Stamp" ? 1.0 : 6.0) *
                  (dice.Between(1, 12) == 1 ? 25.0 : 1.0) * (0.5 + dice.Between(0, 100) / 100.0);
  // Rounded before it is multiplied, so that the total agrees with the market value shown: 3
  // stamps at 0.95 give 2.85.
  market = Cents(market);
  r.setMarketValue(market);
  // The price paid lies between 40% and 130% of the total value.
  r.setPurchasePrice(Cents(owned * market * (0.4 + dice.Between(0, 90) / 100.0)));
  r.setTotalValue(owned * market);
  if (dice.Between(1, 3) == 1) r.setComment(dice.Pick(kComments));
  return r;
}

// Returns 61 lines: 58 from the loop, one with a letter suffix and two with a "C" prefix.
std::vector<StampRecord> SampleLines() {
  Dice dice;
  std::vector<StampRecord> lines;
  int number = 212;
  for (int i = 0; i < 58; ++i) {
    lines.push_back(MakeLine(dice, std::to_string(number)));
    // A few gaps, so that the missing-number summary has something to report.
    number += dice.Between(1, 6) == 1 ? dice.Between(2, 5) : 1;
    // number has already moved on, so 1 is taken off: if the next number is 246, this line becomes
    // "245a".
    if (i == 30) lines.push_back(MakeLine(dice, std::to_string(number - 1) + "a"));
  }
  lines.push_back(MakeLine(dice, "C12"));
  lines.push_back(MakeLine(dice, "C13"));
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-sample FILE.Stm\n";
    return 2;
  }
  std::filesystem::path target = argv[1];
  // Has to come before the stream is opened, because opening it for output would empty an existing
  // file.
  if (std::filesystem::exists(target)) {
    std::cerr << "make-sample: " << target.string() << " exists; it is left as it is\n";
    return 1;
  }
  SettingsRecord settings;
  PrinterRecord printer;
  albumist::DefaultConfiguration(settings, printer);
  std::vector<StampRecord> lines = SampleLines();
  // The stored stamp count must cover the lines that follow; with 61 lines, a smaller count is
  // raised to 66.
  if (settings.stampCount() < static_cast<int>(lines.size())) {
    settings.setStampCount(static_cast<std::int16_t>(lines.size() + 5));
  }

  // Binary mode keeps bytes that look like line ends from being translated. Settings, printer and
  // stamp records follow one another without separators.
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(settings.bytes.data()), SettingsRecord::kSize);
  out.write(reinterpret_cast<const char*>(printer.bytes.data()), PrinterRecord::kSize);
  for (const StampRecord& r : lines)
    out.write(reinterpret_cast<const char*>(r.bytes.data()), StampRecord::kSize);
  // A failed open or write leaves the stream in an error state, so this one check after flushing
  // covers all the steps above.
  if (!out.flush()) {
    std::cerr << "make-sample: " << target.string() << " cannot be written\n";
    return 1;
  }
  return 0;
}
