#pragma once

#include <string>

// Removes the blanks (code 32 only) at both ends of a text, in place.
void EntfernenLeerzeichen(std::string& text);
