// The reference for start-up: the least a full-screen ncurses program does before its first frame
// (set up the terminal, draw one line, refresh), then wait for a key and restore the terminal.
// bench/startup_time.py measures it beside the program.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  mvaddstr(0, 0, "Ready");
  refresh();
  getch();
  endwin();
  return 0;
}
