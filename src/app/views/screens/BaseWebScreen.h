#pragma once

#include <string>

#include "kit/Connection.h"
#include "views/screens/BaseScreen.h"

namespace app {

class Spinner;
class Webview;

// A screen that shows one web page: a spinner until the page has loaded, the web view made
// only once the screen has slid in (a native view cannot slide along) and frozen into a
// picture as soon as the screen starts to leave.
class BaseWebScreen : public BaseScreen {
public:
    ~BaseWebScreen() override;

    Spinner* spinner() const { return mSpinner; }
    Webview* webview() const { return mWebview; }

    void dispose() override;

protected:
    void initialize() override;
    void onTransitionedIn() override;
    void onTransitionOut() override;

    // Makes the web view, hidden, below the tablet header (with a margin on tablets), and
    // calls loadPage() on it.
    void createWebview();
    virtual void loadPage(Webview& webview) = 0;
    // Each page the web view has loaded; the first one takes the spinner's place.
    virtual void onPageLoaded();

private:
    Spinner* mSpinner = nullptr;
    Webview* mWebview = nullptr;
    kit::ScopedConnection mLoaded;
};

}  // namespace app
