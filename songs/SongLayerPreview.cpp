// Song previews on the list: the preview button of each cell, and the looks of the live cells
// (idle, downloading with a turning ring, playing with a turning disc) kept up to date on the
// preview notifications.
#include "engine/Actions.h"
#include "kit/XalUtils.h"
#include "songs/SongCellNames.h"
#include "songs/SongLayer.h"
#include "startup/PreviewToggle.h"
#include "state/CCDownLoadSongForProgress.h"
#include "state/GameData.h"
#include "state/models/SongModel.h"

namespace {

// Compared with getShiTingId(id): a match puts the ring in place of the button's picture.
const int kDownloading = 22;
// Progress value that ends the ring. It is tested with ==, so a sender has to pass exactly -1.
const float kFailed = -1.0f;

GameData* gd() { return GameData::getInstance(); }

}  // namespace

// The button's tag is the song id. The first callback repaints all live cells, not just the tapped
// one, because starting one preview also changes the look of the cell that was playing before.
void SongLayer::onShiTingBtn(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    previewtoggle::toggle(
        button->getTag(),
        [this]() {
            for (engine::Node* bg : liveCells()) onShiTingAcForNode(bg);
        },
        [this](int id) { showPreviewProgress(id, 0.0f); });
}

// Wraps the values in the same report object that onShiTingProgress receives. A progress of 0
// differs from kFailed, so the ring appears.
void SongLayer::showPreviewProgress(int songId, float progress) {
    CCDownLoadSongForProgress* report = CCDownLoadSongForProgress::create(songId, progress);
    onShiTingProgress(report);
}

void SongLayer::onShiTingAc(engine::Ref*) {
    for (engine::Node* bg : liveCells()) onShiTingAcForNode(bg);
}

// Resets the disc before any later return, so a reused cell drops its old turn and repeated calls
// never stack rotations.
void SongLayer::onShiTingAcForNode(engine::Node* bg) {
    engine::Node* disc = bg ? bg->getChildByName(songcell::kDisc) : nullptr;
    if (!disc) return;
    disc->setRotation(0);
    disc->stopAllActions();
    engine::Node* button = bg->getChildByName(songcell::kPreviewButton);
    if (!button) return;
    const int id = button->getTag();
    if (!gd()->getSongByID(id)) return;
    engine::Node* spinner = button->getChildByName(songcell::kSpinner);
    if (gd()->getShiTingId(id) == kDownloading) {
        // The ring is a child of the button. Opacity is switched rather than visibility, since an
        // invisible button would hide its ring too.
        button->setOpacity(0);
        if (spinner) spinner->setVisible(true);
        return;
    }
    const bool playing = id == gd()->getCurShiTingId();
    xal_SetSpritePicture(button, playing ? songcell::kPlayingPreviewPicture : songcell::kIdlePreviewPicture);
    if (playing) {
        disc->runAction(engine::RepeatForever::create(
            engine::RotateBy::create(songcell::kDiscTurnSeconds, songcell::kDiscTurnDegrees)));
    }
    button->setPosition(songcell::kDiscX, bg->getContentSize().height / 2);
    button->setOpacity(255);
    if (spinner) spinner->setVisible(false);
}

void SongLayer::onShiTingProgress(engine::Ref* object) {
    auto* report = dynamic_cast<CCDownLoadSongForProgress*>(object);
    if (!report || !mTableView) return;
    for (engine::Node* bg : liveCells()) onShiTingProgressForNode(bg, report->songId, report->progress);
}

// Changes just the cell whose button tag matches: progress 0.4 shows the ring, -1 brings the
// button back.
void SongLayer::onShiTingProgressForNode(engine::Node* bg, int songId, float progress) {
    if (!bg || !bg->getChildByName(songcell::kDisc)) return;
    engine::Node* button = bg->getChildByName(songcell::kPreviewButton);
    engine::Node* spinner = button ? button->getChildByName(songcell::kSpinner) : nullptr;
    if (!button || button->getTag() != songId || !spinner) return;
    const bool failed = progress == kFailed;
    button->setOpacity(failed ? 255 : 0);
    spinner->setVisible(!failed);
}
