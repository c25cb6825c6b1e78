// The reader of path-data text: one pass of a cursor over the text, appending to a path.
#pragma once
#include "dom/Segment.h"

#include <string>

namespace Qvist {

class Path;

class PathParser {
public:
    PathParser(const std::string& text, Path& path);

    // The whole text: fill rule 0 unless the text sets one, every command appended.
    void parse();
    // Commands of one type, each with its letter, until the text is used up.
    void parseCommands(SegmentType type);

private:
    void command();
    void fillRule();
    void moveTo();
    void lineTo();
    void horiz();
    void vert();
    void cubic();
    void quadratic();
    void arc();
    void close();
    // Checks that the cursor is at one of the two letters, takes it and the blanks after it,
    // and tells whether it was the relative (lower-case) one.
    bool letter(char absolute, const char* message);
    // Further groups of points of one command, each group starting with a number.
    void groups(Segment& segment, int pointsPerGroup);
    bool moreNumbers();

    bool atEnd() const { return pos_ == end_; }
    char peek() const { return pos_ == end_ ? '\0' : *pos_; }
    void skipBlanks();
    void skipSeparators();
    bool atNumber() const;
    float number();
    Point point();
    bool flag();

    const char* pos_;
    const char* end_;
    Path& path_;
};

} // namespace Qvist
