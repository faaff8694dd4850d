// Message boxes and file requesters, shown with zenity when a display exists.
#pragma once

#include <string>
#include <string_view>

namespace velmar {

// Button codes the message box returns.
enum Button { kButtonOk = 1, kButtonCancel = 2, kButtonYes = 6, kButtonNo = 7 };

// Kind 1: OK; kind 2: Yes and No; kind 3: Yes, No and Cancel. The text always goes to standard
// error too. Without a display the box cannot be answered and the result is the button that
// dismisses it (OK, No, Cancel). Another kind shows nothing and gives 0.
int messageBox(std::string_view title, std::string_view text, int kind);

// `pattern` is a list of description|pattern pairs separated by "|", patterns within a pair by
// ";"; `patternPosition` (from 1) names the pair offered first. "" when cancelled or when there
// is no display.
std::string fileRequester(bool save, std::string_view title, std::string_view defaultFile, int patternPosition,
                          std::string_view pattern);
std::string pathRequester(std::string_view title, std::string_view initialPath);

}  // namespace velmar
