#include "model/column_table.h"

namespace albumist {

ColumnTable MakeColumnTable() {
  ColumnTable t;
  t.columnWidth = {0, 8, 20, 7, 2, 2, 5, 2, 2, 12, 9, 5, 12, 11, 12, 3, 20};
  t.columnPicture[4] = t.columnPicture[5] = t.columnPicture[7] = t.columnPicture[8] = "##";
  t.columnPicture[6] = "###.##";
  t.columnPicture[11] = "#####";
  t.columnPicture[12] = "#######.##";
  t.columnPicture[13] = "######.##";
  t.columnPicture[14] = t.columnPicture[12];
  t.columnPicture[15] = t.columnPicture[11].substr(0, 4);
  t.totalsPicture = "########,.##";
  // Pages 2 and 3 of the right pane start where column 3 starts.
  int p = 0;
  for (int i = 1; i <= 16; ++i) {
    if (i == 11 || i == 16) p = 30;
    t.columnStart[i] = p + 1;
    p += t.columnWidth[i] + 1;
  }
  return t;
}

}  // namespace albumist
