/*
 * Checks that EntfernenLeerzeichen trims only the space character from both ends of a string in
 * place: tabs and high bytes stay, empty and all-blank text become empty, and long padding on both
 * sides goes.
 */
#include "Funktion.h"

#include <gtest/gtest.h>

#include <string>

TEST(EntfernenLeerzeichen, NurBlankAnBeidenEnden) {
    const struct {
        std::string vorher, nachher;
    } faelle[] = {
        {"", ""},
        {"   ", ""},
        {"  a b  ", "a b"},
        {"\ta", "\ta"},
        {"a\t ", "a\t"},
        {" \xC4rger ", "\xC4rger"},
        {std::string(300, ' ') + "x" + std::string(300, ' '), "x"},
    };
    for (const auto& fall : faelle) {
        std::string text = fall.vorher;
        EntfernenLeerzeichen(text);
        EXPECT_EQ(text, fall.nachher) << "'" << fall.vorher << "'";
    }
}
