"""Worksheets for the pty benchmarks, written through albumist-csv so that the program's own codec
makes the .Stm file the program then loads."""

import csv
import os
import subprocess

HEADER = ["Catalog No", "Description", "Country", "Issue Month", "Issue Year", "Face Value",
          "Acq Month", "Acq Year", "Type", "Condition", "Number Owned", "Purchase Price",
          "Market Value", "Total Value", "Comment"]


def import_worksheet(build, folder, name, rows):
    """Writes rows (one list of cells per line, in HEADER's order) as NAME.Stm in folder."""
    source = os.path.join(folder, name.lower() + ".csv")
    with open(source, "w", newline="") as f:
        out = csv.writer(f)
        out.writerow(HEADER)
        out.writerows(rows)
    target = os.path.join(folder, name + ".Stm")
    if os.path.exists(target):
        os.remove(target)
    subprocess.run([os.path.join(build, "csv", "albumist-csv"), "import", source, "-o", target],
                   check=True)
    os.remove(source)
