#include "PopUpManager.h"

#include <algorithm>

#include "kit/Control.h"
#include "kit/Quad.h"
#include "kit/Stage.h"

namespace kit {

PopUpManager& PopUpManager::forStage(Stage& stage) {
    // The layer is found by its type among the stage's children, so the stage itself is the only
    // record of it and owns it.
    for (std::size_t i = 0; i < stage.numChildren(); ++i) {
        if (auto* layer = dynamic_cast<PopUpManager*>(stage.getChildAt(i))) {
            layer->bringToFront();
            return *layer;
        }
    }
    return *stage.addChild(std::make_unique<PopUpManager>(stage));
}

const PopUpManager* PopUpManager::findOnStage(const Stage& stage) {
    for (std::size_t i = 0; i < stage.numChildren(); ++i) {
        if (const auto* layer = dynamic_cast<const PopUpManager*>(stage.getChildAt(i))) {
            return layer;
        }
    }
    return nullptr;
}

PopUpManager::PopUpManager(Stage& stage) : mStage(stage) {
    mOverlayFactory = [] {
        auto quad = std::make_unique<Quad>(1, 1, 0x000000);
        quad->setAlpha(0);  // blocks touches, draws nothing
        return quad;
    };
    mStageResize =
        mStage.addEventListener(Stage::EVENT_RESIZE, [this](Event&) { onStageResize(); });
}

PopUpManager::~PopUpManager() {
    // Entries go first, which ends their resize connections while the pop-ups still exist; the
    // base class destroys the children afterwards.
    mRemoving = true;
    mEntries.clear();
}

void PopUpManager::bringToFront() {
    DisplayObjectContainer* owner = parent();
    if (owner && owner->getChildIndex(this) != static_cast<int>(owner->numChildren()) - 1) {
        owner->setChildIndex(this, owner->numChildren() - 1);
    }
}

void PopUpManager::addPopUpImpl(std::unique_ptr<DisplayObject> popUp, bool isModal, bool isCentered,
                                OverlayFactory overlayFactory) {
    if (!popUp) {
        return;
    }
    bringToFront();
    auto entry = std::make_unique<Entry>();
    entry->centered = isCentered;
    entry->modal = isModal;
    if (isModal) {
        const OverlayFactory& factory = overlayFactory ? overlayFactory : mOverlayFactory;
        if (auto overlay = factory ? factory() : nullptr) {
            overlay->setPosition(0, 0);
            overlay->setSize(mStage.stageWidth(), mStage.stageHeight());
            entry->overlay = addChild(std::move(overlay));
        }
    }
    entry->popUp = addChild(std::move(popUp));
    Entry* raw = entry.get();
    mEntries.push_back(std::move(entry));
    if (isCentered) {
        raw->resize = raw->popUp->addEventListener(
            Control::EVENT_RESIZE,
            [this, popUpRaw = raw->popUp](Event&) { centerPopUp(popUpRaw); });
        centerPopUp(raw->popUp);
    }
}

PopUpManager::Entry* PopUpManager::find(const DisplayObject* popUp) {
    for (auto& entry : mEntries) {
        if (entry->popUp == popUp) {
            return entry.get();
        }
    }
    return nullptr;
}

bool PopUpManager::isPopUp(const DisplayObject* object) const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [object](const auto& entry) { return entry->popUp == object; });
}

bool PopUpManager::isTopLevelPopUp(const DisplayObject* object) const {
    // Walks from the top down and tests the pop-up before its overlay. With A, then modal B, then
    // plain C, both C and B are top level, but A is not.
    for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it) {
        if ((*it)->popUp == object) {
            return true;
        }
        if ((*it)->overlay) {
            return false;  // a modal pop-up above it
        }
    }
    return false;
}

bool PopUpManager::isModalPopUp(const DisplayObject* object) const {
    return std::any_of(mEntries.begin(), mEntries.end(), [object](const auto& entry) {
        return entry->popUp == object && entry->modal;
    });
}

DisplayObject* PopUpManager::topModalPopUp() const {
    for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it) {
        if ((*it)->modal) {
            return (*it)->popUp;
        }
    }
    return nullptr;
}

void PopUpManager::centerPopUp(DisplayObject* popUp) {
    if (!find(popUp)) {
        return;
    }
    // Validating first brings a control's size up to date before it is measured. A pop-up 300 wide
    // on a stage of 800 lands at x 250.
    if (auto* control = dynamic_cast<Control*>(popUp)) {
        control->validate();
    }
    popUp->setPosition((mStage.stageWidth() - popUp->width()) / 2,
                       (mStage.stageHeight() - popUp->height()) / 2);
}

std::unique_ptr<DisplayObject> PopUpManager::removePopUp(DisplayObject* popUp, bool dispose) {
    Entry* entry = find(popUp);
    if (!entry) {
        return nullptr;
    }
    return removeChild(popUp, dispose);  // onChildRemoved drops the entry and its overlay
}

void PopUpManager::removeAllPopUps(bool dispose) {
    while (!mEntries.empty()) {
        DisplayObject* popUp = mEntries.back()->popUp;
        const std::size_t before = mEntries.size();
        removePopUp(popUp, dispose);
        // Each pass must shorten the list, or the loop would never end.
        if (mEntries.size() >= before) {
            mEntries.pop_back();  // it left some other way
        }
    }
}

void PopUpManager::onChildRemoved(DisplayObject* child) {
    if (mRemoving) {
        return;
    }
    auto it = std::find_if(mEntries.begin(), mEntries.end(),
                           [child](const auto& entry) { return entry->popUp == child; });
    if (it == mEntries.end()) {
        return;
    }
    DisplayObject* overlay = (*it)->overlay;
    // The entry is erased before the overlay is removed, because that removal calls this method
    // again; it then finds no match and returns. The overlay is disposed even when the pop-up is
    // handed back to the caller.
    mEntries.erase(it);
    if (overlay) {
        removeChild(overlay, true);
    }
}

void PopUpManager::onStageResize() {
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        Entry& entry = *mEntries[i];
        if (entry.overlay) {
            entry.overlay->setSize(mStage.stageWidth(), mStage.stageHeight());
        }
        if (entry.centered) {
            centerPopUp(entry.popUp);
        }
    }
}

DisplayObject* PopUpManager::hitTest(Point local) {
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit == this ? nullptr : hit;
}

}  // namespace kit
