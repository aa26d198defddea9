#pragma once
// What differs between the wardrobe's three kinds of skin.
#include <string>

struct WardrobeKind {
    int kind;              // reward code
    const char* tab;       // "hero", "GF", "note"
    const char* button;    // tab button
    const char* scroll;    // grid
    const char* container; // grid content
    const char* marker;    // in-use marker of a cell
    float iconScale;
    const char* equipProperty;
    const char* videoValues;
    const char* videoPollKey;
};

// Null for another kind or tab.
const WardrobeKind* wardrobeKind(int kind);
const WardrobeKind* wardrobeKindOfTab(const std::string& tab);
int wardrobeCurUse(int kind);
void wardrobeSetCurUse(int kind, int id);
