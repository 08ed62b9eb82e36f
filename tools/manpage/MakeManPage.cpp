// Writes the manual page tinselwick.6 from the table --help is made from (app/UsageTable.cpp),
// so the two cannot say different things. Usage: manpage VERSION OUTPUT
#include <cctype>
#include <cstdio>
#include <string>

#include "app/UsageTable.h"

namespace {

// Text as roff reads it: backslashes and minus signs escaped, a line never starting with a
// control character, (C) as the copyright sign.
std::string Roff(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else if (text.compare(i, 3, "(C)") == 0) {
            out += "\\(co";
            i += 2;
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// --help's lines joined into one, as a sentence: a capital first and a full stop last.
std::string Sentence(const char* text, bool asSentence) {
    std::string joined;
    for (const char* p = text; *p != '\0'; ++p) joined += *p == '\n' ? ' ' : *p;
    if (asSentence && !joined.empty()) {
        joined[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(joined[0])));
        if (joined.back() != '.') joined += '.';
    }
    return joined;
}

// An option in bold and its value in italics; a file in italics; anything else in bold.
std::string Term(const std::string& term) {
    if (term[0] == '-') {
        const std::size_t space = term.find(' ');
        if (space == std::string::npos) return ".B " + Roff(term);
        return ".BI " + Roff(term.substr(0, space)) + " \" " + Roff(term.substr(space + 1)) + "\"";
    }
    if (term.find('/') != std::string::npos) return ".I " + Roff(term);
    if (term.find(' ') != std::string::npos) return ".B \"" + Roff(term) + "\"";
    return ".B " + Roff(term);
}

std::string Upper(const char* text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A macro's argument: in quotes when it has spaces.
std::string Quoted(const std::string& text) {
    return text.find(' ') != std::string::npos ? "\"" + text + "\"" : text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: manpage VERSION OUTPUT\n");
        return 2;
    }
    std::string page;
    page += ".\\\" SPDX-FileCopyrightText: The Tinselwick developers\n";
    page += ".\\\" SPDX-License-Identifier: MIT\n";
    page += ".\\\" Made by tools/manpage from app/UsageTable.cpp, the table --help is made from; do not edit.\n";
    page += ".TH TINSELWICK 6 " + std::string(App::ManPageDate) + " \"Tinselwick " + argv[1] + "\" \"Games\"\n";
    page += ".SH NAME\ntinselwick \\- drop gifts and bombs from Santa's sleigh over a snowy town\n";
    page += ".SH SYNOPSIS\n.B tinselwick\n.RI [ options ]\n";
    for (std::size_t i = 0; i < App::UsageRowCount; ++i) {
        const App::UsageRow& row = App::UsageRows[i];
        if ((row.shown & App::InPage) == 0) continue;
        switch (row.kind) {
        case App::UsageKind::Section:
            page += row.level == 1 ? ".SH " + Quoted(Upper(row.text)) : ".SS " + Quoted(Roff(row.text));
            page += "\n";
            break;
        case App::UsageKind::Paragraph: page += ".PP\n" + Roff(Sentence(row.text, false)) + "\n"; break;
        case App::UsageKind::Entry:
            page += ".TP\n" + Term(row.term) + "\n" + Roff(Sentence(row.text, true)) + "\n";
            break;
        }
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr || std::fputs(page.c_str(), file) < 0 || std::fclose(file) != 0) {
        std::fprintf(stderr, "manpage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
