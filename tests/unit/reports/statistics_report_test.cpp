// The statistics on paper: pages under their header, the totals kept with their rule.
#include "reports/statistics_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace albumist {
namespace {

// The printout's lines, split at CR LF.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size()) << "the last line has no line end";
  return lines;
}

TEST(StatisticsReport, GroupsRunOverPagesUnderTheHeaderAndTheTotalsEndIt) {
  HeadlessPlatform platform;
  Program p{platform};
  p.state.currentFileName = "MANY";
  std::vector<StampRecord> lines;
  for (int k = 0; k < 70; ++k) {  // 70 countries, worth less and less
    StampRecord r;
    r.setCatalogNo("       1");
    r.setDescription("stamp");
    r.setCountry("K" + std::to_string(100 + k));
    r.setNumberOwned(1);
    r.setMarketValue(1000 - k);
    lines.push_back(r);
  }
  const StatisticsTable table = GatherStatistics(lines, StatisticsGrouping::kCountry);
  TextSink sink;
  ColumnWriter out(sink);
  WriteStatisticsReport(p, out, table);
  const std::vector<std::string> printed = LinesOf(sink.text);

  std::vector<std::size_t> headers, feeds;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    if (printed[i].find("Albumist (1.8)") != std::string::npos) headers.push_back(i);
    if (printed[i] == "\f") feeds.push_back(i);
  }
  ASSERT_EQ(headers.size(), 2u);
  ASSERT_EQ(feeds.size(), 1u);
  EXPECT_NE(printed[headers[0]].find("File: MANY.Stm"), std::string::npos);
  EXPECT_NE(printed[headers[0]].find("Page: 1"), std::string::npos);
  EXPECT_NE(printed[headers[1]].find("Page: 2"), std::string::npos);
  // Page 1: the header's five lines and the groups, at most 59 lines before the form feed.
  EXPECT_LE(feeds[0], 59u);
  EXPECT_EQ(printed[feeds[0] + 1], "");
  EXPECT_EQ(printed[headers[1] + 2], "Statistics by Country, largest value first");
  // Every group once, in the table's order, then the totals between their rules.
  std::vector<std::string> names;
  for (const std::string& line : printed)
    if (line.size() > 1 && line[0] == 'K') names.push_back(line.substr(0, 4));
  ASSERT_EQ(names.size(), 70u);
  for (int k = 0; k < 70; ++k)
    EXPECT_EQ(names[static_cast<std::size_t>(k)], "K" + std::to_string(100 + k));
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(printed[printed.size() - 3], std::string(80, '-'));
  EXPECT_EQ(printed[printed.size() - 2].substr(0, 18), "Total           70");
  EXPECT_EQ(printed.back(), std::string(80, '='));
}

}  // namespace
}  // namespace albumist
