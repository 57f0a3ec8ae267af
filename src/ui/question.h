#pragma once
// A question answered by one key: its box drawn again before each key, keys other than its
// answers passed over, the answer given back as a key, never as text.
#include <string_view>

#include "platform/keys.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace albumist {

// One of the question's answers, in capitals, or Esc when the question takes Esc as "cancel".
class Answer {
 public:
  constexpr explicit Answer(char key) : key_(key) {}
  constexpr char key() const { return key_; }
  constexpr bool Cancelled() const { return key_ == chr::kEsc; }
  friend constexpr bool operator==(Answer a, char key) { return a.key_ == key; }
  friend constexpr bool operator==(Answer, Answer) = default;

 private:
  char key_;
};

// Where the rows under the box come from.
enum class Backdrop {
  kSaveAndRestore,  // rows 2-25 saved before the box and restored after the answer
  kRestore,         // restored after the answer from what the caller saved before
  kLeave,           // the caller puts them back (or keeps the box on the screen)
};

struct Question {
  Message box;  // drawn before each key; an empty first line draws none (the caller showed it)
  // The keys that answer, in capitals; a lower-case letter typed counts as its capital. Esc among
  // them lets the question be cancelled.
  std::string_view answers;
  Backdrop backdrop = Backdrop::kSaveAndRestore;
  // Typed into a one-character field that shows the key (and, when it is not blank, starts with
  // `shownAnswer`, which Enter takes) instead of read unseen.
  bool inField = false;
  std::string_view shownAnswer = " ";
  int fieldRow = 0;  // the field's place; 0: where the box leaves the cursor, after its second line
  int fieldCol = 0;
};

// Asks until a key is one of the answers.
Answer Ask(Screen& s, const Question& question);

// Yes/no question answered by a key: asks until Y or N; rows 2-25 saved before and restored after.
bool AskYesNo(Screen& s, std::string_view question);

}  // namespace albumist
