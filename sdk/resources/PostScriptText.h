// Texts taken from a font and written into a PostScript program: string contents escaped and
// names reduced to name literals, so that no font can end the program early or add
// PostScript of its own to a printer's job.
#pragma once
#include <string>

namespace Qvist::ConvertFont {

// The contents of a PostScript string (the caller writes the parentheses): backslash and both
// parentheses escaped, every byte outside printable ASCII as a three-digit octal escape.
std::string escapePostScriptString(const std::string& text);

// A name literal: "/" and the text's regular characters (printable ASCII that is no blank and
// no delimiter), one leading "/" of the text dropped; "/Font" when nothing is left.
std::string postScriptNameLiteral(const std::string& text);

// Whether the text is made only of regular characters and is not empty.
bool isPostScriptName(const std::string& text);

} // namespace Qvist::ConvertFont
