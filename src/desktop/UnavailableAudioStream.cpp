/*
 * Reports one playback error through a zero-delay timer, so the constructor returns before onError
 * is called.
 */
#include "UnavailableAudioStream.h"

#include <QTimer>

namespace desktop {

UnavailableAudioStream::UnavailableAudioStream(platform::AudioEvents events)
    : mEvents(std::move(events)) {
    QTimer::singleShot(0, &mContext, [this] {
        if (mEvents.onError) {
            mEvents.onError("audio playback is not available");
        }
    });
}

}  // namespace desktop
