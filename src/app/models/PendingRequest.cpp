/*
 * Ends a caller's wait: a result only clears the state, while stopping also cancels the request.
 */
#include "models/PendingRequest.h"

namespace app {

void PendingRequest::ended() {
    mRequest = 0;
    mComplete.disconnect();
    mError.disconnect();
}

void PendingRequest::stop() {
    mComplete.disconnect();
    mError.disconnect();
    if (mRequest != 0 && mCancel) {
        mCancel(mRequest);
    }
    mRequest = 0;
}

}  // namespace app
