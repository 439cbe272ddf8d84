#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/Connection.h"
#include "kit/DisplayObjectContainer.h"

namespace kit {

class Stage;

// The pop-up layer of a stage: a container kept above every other child of the stage. A
// modal pop-up gets an overlay below it that covers the stage and takes the touches meant for
// what lies beneath; a centred pop-up stays centred when it or the stage changes size.
//
// Each stage has at most one layer, found (or made) by forStage(); it dies with its stage.
class PopUpManager : public DisplayObjectContainer {
public:
    using OverlayFactory = std::function<std::unique_ptr<DisplayObject>()>;

    static PopUpManager& forStage(Stage& stage);
    // The stage's layer if it has one; never makes one.
    static const PopUpManager* findOnStage(const Stage& stage);

    explicit PopUpManager(Stage& stage);
    ~PopUpManager() override;

    template <typename T>
    T* addPopUp(std::unique_ptr<T> popUp, bool isModal = true, bool isCentered = true,
                OverlayFactory overlayFactory = {}) {
        T* raw = popUp.get();
        addPopUpImpl(std::move(popUp), isModal, isCentered, std::move(overlayFactory));
        return raw;
    }
    // Disposed (returns nullptr) or handed back; nullptr too when it is no pop-up.
    std::unique_ptr<DisplayObject> removePopUp(DisplayObject* popUp, bool dispose = false);
    void removeAllPopUps(bool dispose = true);
    bool isPopUp(const DisplayObject* object) const;
    bool isTopLevelPopUp(const DisplayObject* object) const;
    bool isModalPopUp(const DisplayObject* object) const;
    // The highest modal pop-up, or nullptr: nothing below it can be reached.
    DisplayObject* topModalPopUp() const;
    void centerPopUp(DisplayObject* popUp);
    std::size_t popUpCount() const { return mEntries.size(); }

    // The overlay of modal pop-ups that bring none of their own: an invisible quad by default.
    void setOverlayFactory(OverlayFactory factory) { mOverlayFactory = std::move(factory); }

    // The layer never takes touches itself, only its pop-ups and overlays do.
    DisplayObject* hitTest(Point local) override;

protected:
    void onChildRemoved(DisplayObject* child) override;

private:
    struct Entry {
        DisplayObject* popUp = nullptr;
        DisplayObject* overlay = nullptr;
        bool centered = false;
        bool modal = false;
        ScopedConnection resize;
    };

    void addPopUpImpl(std::unique_ptr<DisplayObject> popUp, bool isModal, bool isCentered,
                      OverlayFactory overlayFactory);
    void bringToFront();
    void onStageResize();
    Entry* find(const DisplayObject* popUp);

    Stage& mStage;
    OverlayFactory mOverlayFactory;
    std::vector<std::unique_ptr<Entry>> mEntries;
    ScopedConnection mStageResize;
    bool mRemoving = false;
};

}  // namespace kit
