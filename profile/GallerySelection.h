#pragma once
// The gallery character selected on a profile page. The profile page owns one for its whole
// life and hands it to every gallery page it opens, so a reopened gallery shows the same
// character again; a new profile page starts with none.
#include "engine/Ref.h"

class GallerySelection : public engine::Ref {
public:
    static constexpr int kNone = -1;

    // A new, autoreleased selection holding none.
    static GallerySelection* create() {
        auto* selection = new GallerySelection();
        selection->autorelease();
        return selection;
    }

    int getSelectGalleryId() const { return m_selectGalleryId; }
    void setSelectGalleryId(int id) { m_selectGalleryId = id; }

private:
    GallerySelection() = default;
    ~GallerySelection() override = default;

    int m_selectGalleryId = kNone;
};
