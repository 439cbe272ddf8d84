// Push through the demo backend's provider and codes read by zbar, as the desktop does them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopPushService.h"
#include "DesktopScannerService.h"
#include "DesktopSystemLinks.h"
#include "LoopbackServer.h"
#include "ZbarDecoder.h"

namespace {

using desktoptest::spinUntil;

const std::string BIN = VELANTIS_BINARY_DIR;

// The demo backend as its own process on a free port, with a push folder of the test's own.
class Backend {
public:
    // Port 0 lets the system choose, so the address is known only from the first line the process
    // prints. If that line does not come in 15 seconds or reads differently, the origin stays
    // empty.
    explicit Backend(const QString& pushDir) {
        mProcess.start(QString::fromStdString(BIN + "/velantis-demo-backend"),
                       {"--port", "0", "--push-dir", pushDir});
        spinUntil([&] { return mProcess.canReadLine(); }, 15000);
        const std::string line = mProcess.readLine().trimmed().toStdString();
        const std::string prefix = "listening on ";
        // rfind with position 0 matches only at the start of the line. What follows the 13
        // characters of the prefix is the origin.
        if (line.rfind(prefix, 0) == 0) {
            mOrigin = line.substr(prefix.size());
        }
    }
    ~Backend() {
        // Waiting after the kill makes sure the process has ended before the test goes on with the
        // push folder or removes it.
        mProcess.kill();
        mProcess.waitForFinished(5000);
    }
    const std::string& origin() const { return mOrigin; }

private:
    QProcess mProcess;
    std::string mOrigin;
};

// velantis-push with these arguments; its exit code and output.
std::pair<int, std::string> sendPush(const QStringList& args) {
    // Blocks for up to 15 seconds without running the test's event loop, so a push service in this
    // process handles what was sent only at the next spinUntil. The returned text has standard
    // output first, then standard error.
    QProcess tool;
    tool.start(QString::fromStdString(BIN + "/velantis-push"), args);
    tool.waitForFinished(15000);
    return {tool.exitCode(),
            (tool.readAllStandardOutput() + tool.readAllStandardError()).toStdString()};
}

// The file is closed when the local goes out of scope, so the bytes are on disk before a tool is
// given the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// What one app start has received, with the subscriptions that belong to it. The callbacks refer
// to this object, so it has to stay in place and must not be moved once startPush has run.
struct Received {
    std::string token;
    std::vector<platform::PushNotification> notifications;
    platform::Subscription tokenSubscription;
    platform::Subscription notificationSubscription;
};

// A start of the app on device `deviceId`: the service registers with the provider.
void startPush(desktop::DesktopPushService& push, const std::string& origin,
               const std::string& deviceId, Received& received) {
    push.setProvider(origin);
    push.setDeviceId(deviceId);
    received.tokenSubscription =
        push.onToken([&received](const std::string& token) { received.token = token; });
    received.notificationSubscription = push.onNotification(
        [&received](const platform::PushNotification& n) { received.notifications.push_back(n); });
    // Registration comes last: a token or a held notification can follow from it, and by then the
    // provider, the device id and both handlers must be set.
    push.registerDevice("sender");
}

TEST(DesktopPushTest, TheBackendDeliversWhileTheAppListensAndHoldsForItsNextStart) {
    QTemporaryDir dir;
    Backend backend(dir.filePath("push"));
    ASSERT_FALSE(backend.origin().empty());
    const QString payload = writeFile(
        dir, "news.json", R"({"aps": {"alert": "Final today"}, "data": {"screenId": 5}})");
    const QString later = writeFile(dir, "later.json", R"({"contentText": "Tomorrow"})");

    // Kept outside the block so that its token can still be compared after the first service is
    // gone.
    Received first;
    {
        // The end of this block destroys the service, which stands for the app being closed.
        desktop::DesktopPushService push;
        push.setForegroundTest([] { return true; });
        startPush(push, backend.origin(), "desk-1", first);
        // The token alone is not enough: the tool is expected to report a delivery, not a held
        // push, and that needs the connection to be up as well.
        ASSERT_TRUE(spinUntil([&] { return !first.token.empty() && push.isConnected(); }));
        EXPECT_EQ(push.deviceToken(), first.token);
        const auto [code, output] =
            sendPush({"--backend", QString::fromStdString(backend.origin()), payload});
        EXPECT_EQ(code, 0) << output;
        EXPECT_NE(output.find("delivered to 1"), std::string::npos) << output;
        ASSERT_TRUE(spinUntil([&] { return !first.notifications.empty(); }));
        EXPECT_EQ(first.notifications[0].payload,
                  R"({"aps": {"alert": "Final today"}, "data": {"screenId": 5}})");
        // The flag repeats the answer of the foreground test set above.
        EXPECT_TRUE(first.notifications[0].foreground);

        const auto [heldCode, heldOutput] = sendPush(
            {"--backend", QString::fromStdString(backend.origin()), "--background", later});
        EXPECT_EQ(heldCode, 0);
        EXPECT_NE(heldOutput.find("held for 1"), std::string::npos) << heldOutput;
        // The condition is never true, so this runs the event loop for the full 300 milliseconds
        // and gives a wrongly delivered push the time to arrive.
        spinUntil([] { return false; }, 300);
        EXPECT_EQ(first.notifications.size(), 1u) << "a background one waits for the next start";
    }

    // The next start of the same device: the same token, and the notification it opened with.
    Received second;
    // This service gets no foreground test, and the held notification it receives is expected to
    // be marked as not in the foreground.
    desktop::DesktopPushService push;
    startPush(push, backend.origin(), "desk-1", second);
    ASSERT_TRUE(spinUntil([&] { return !second.notifications.empty(); }));
    // The token stays the same because the device id is the same, which is how the held push finds
    // its way to the new start.
    EXPECT_EQ(second.token, first.token);
    EXPECT_EQ(second.notifications[0].payload, R"({"contentText": "Tomorrow"})");
    EXPECT_FALSE(second.notifications[0].foreground);
}

TEST(DesktopPushTest, WithNoBackendABackgroundPushIsHeldInTheProvidersFolder) {
    QTemporaryDir dir;
    const QString pushDir = dir.filePath("push");
    {
        // This backend runs only until the device has its token. The block then stops it, and the
        // registration left in the push folder is what the tool relies on below.
        Backend backend(pushDir);
        desktop::DesktopPushService push;
        Received received;
        startPush(push, backend.origin(), "desk-2", received);
        ASSERT_TRUE(spinUntil([&] { return !received.token.empty(); }));
    }
    const QString payload = writeFile(dir, "p.json", R"({"aps": {"alert": "Wake up"}})");
    // The test counts on nothing listening at port 1, so the tool cannot reach a backend.
    const auto [failed, why] = sendPush({"--backend", "http://127.0.0.1:1", payload});
    EXPECT_EQ(failed, 1) << "without --background there is no one to deliver to";
    // With the folder given, the tool can hold the push without a backend. It counts one device,
    // the one registered above.
    const auto [code, output] = sendPush(
        {"--backend", "http://127.0.0.1:1", "--background", "--push-dir", pushDir, payload});
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("held for 1"), std::string::npos) << output;

    // A new process over the same folder takes up the held push. Its port may differ, so the
    // service gets the new origin.
    Backend backend(pushDir);
    desktop::DesktopPushService push;
    Received received;
    startPush(push, backend.origin(), "desk-2", received);
    ASSERT_TRUE(spinUntil([&] { return !received.notifications.empty(); }));
    EXPECT_EQ(received.notifications[0].payload, R"({"aps": {"alert": "Wake up"}})");
}

TEST(DesktopPushTest, AProviderThatCannotBeReachedIsARegistrationFailure) {
    desktoptest::RefusingPort refusing;
    desktop::DesktopPushService push;
    push.setProvider("http://127.0.0.1:" + std::to_string(refusing.port()));
    std::string error;
    // The handler is set before registerDevice, and the wait ends on its text. An empty reason
    // would therefore count as no failure at all.
    auto subscription = push.onRegistrationError([&](const std::string& why) { error = why; });
    push.registerDevice("sender");
    ASSERT_TRUE(spinUntil([&] { return !error.empty(); }));
    EXPECT_TRUE(push.deviceToken().empty());
    EXPECT_FALSE(push.isListening());
}

TEST(DesktopPushTest, StreamLinesGiveTheirPayloadsAndKeepAnUnfinishedRest) {
    // The buffer holds a blank line, one complete object, another blank line and the start of a
    // second object. The payload is JSON inside a JSON string, so its inner quotes are escaped
    // once more and come out plain.
    QByteArray buffer = "\n{\"payload\": \"{\\\"a\\\":1}\", \"background\": false}\n\n{\"pay";
    EXPECT_EQ(desktop::DesktopPushService::takePayloads(buffer),
              std::vector<std::string>{R"({"a":1})"});
    // Complete lines are taken out of the caller's buffer. The cut one stays in it, so bytes that
    // arrive later can be appended to finish it.
    EXPECT_EQ(buffer, "{\"pay");
    // A service without a provider reports that push is not supported.
    EXPECT_FALSE(desktop::DesktopPushService().isSupported());
}

// An Interleaved 2 of 5 bar code of an even number of digits, drawn as a ticket carries it.
QImage interleaved2of5(const std::string& digits, int module = 3) {
    // Indexed by digit: five elements, narrow or wide, two of them wide. The characters must be
    // '0' to '9', as nothing checks the index.
    static const char* const PATTERNS[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                           "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    std::string elements = "nnnn";  // start: bar, space, bar, space
    // Digits go in pairs, the first as bars and the second as the spaces between them. For "01"
    // the patterns nnwwn and wnnnw interleave to nwnnwnwnnw. The bound keeps i + 1 in range, so a
    // lone last digit would be dropped.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const char* bars = PATTERNS[digits[i] - '0'];
        const char* spaces = PATTERNS[digits[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            elements += bars[k];
            elements += spaces[k];
        }
    }
    elements += "wnn";  // stop: wide bar, space, bar
    // A blank margin of 12 modules on both sides, 36 pixels each at the default module, sets the
    // code off from the picture's edge.
    const int quiet = 12 * module;
    int width = 2 * quiet;
    for (const char e : elements) {
        // Wide elements are three modules. Ten digits take 4 modules for the start, 5 times 18 for
        // the pairs and 5 for the stop: 99 modules or 297 pixels, and 369 with both margins.
        width += e == 'w' ? 3 * module : module;
    }
    QImage image(width, 80, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the spaces and margins have to be filled before the
    // bars are drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    int x = quiet;
    // Bars and spaces simply alternate. The start has 4 elements and a pair has 10, so the stop
    // pattern begins on a bar as it must.
    bool bar = true;
    for (const char e : elements) {
        const int w = e == 'w' ? 3 * module : module;
        if (bar) {
            painter.fillRect(x, 10, w, 60, Qt::black);
        }
        x += w;
        bar = !bar;
    }
    return image;
}

TEST(ZbarDecoderTest, ReadsQrPicturesOfQrencodeAndInterleaved2Of5BarCodes) {
    QTemporaryDir dir;
    const QString qr = dir.filePath("qr.png");
    // execute waits for the program to end and returns its exit code, so the picture is complete
    // when the decoder opens it.
    ASSERT_EQ(
        QProcess::execute("qrencode", {"-o", qr, "-s", "6", "https://win.example/Prize?id=7"}), 0)
        << "qrencode is one of the packages the project installs";
    const desktop::ZbarDecoder decoder({platform::SYMBOLOGY_QR, platform::SYMBOLOGY_I25});
    const auto code = decoder.decodeFile(qr);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text, "https://win.example/Prize?id=7");
    EXPECT_EQ(code->symbology, platform::SYMBOLOGY_QR);

    const auto ticket = decoder.decode(interleaved2of5("0123456789"));
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->text, "0123456789");
    EXPECT_EQ(ticket->symbology, platform::SYMBOLOGY_I25);

    // Only the symbologies asked for are read; an empty picture holds nothing.
    EXPECT_FALSE(desktop::ZbarDecoder({platform::SYMBOLOGY_I25}).decodeFile(qr));
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(decoder.decode(blank));
    // A file that cannot be read gives the same empty result as a picture without a code.
    EXPECT_FALSE(decoder.decodeFile(dir.filePath("missing.png")));
}

TEST(DesktopScannerTest, TheGivenPictureIsReadByTheNextScanWithItsReports) {
    QTemporaryDir dir;
    const QString qr = dir.filePath("qr.png");
    ASSERT_EQ(QProcess::execute("qrencode", {"-o", qr, "http://127.0.0.1:8080/app?poster=1"}), 0);
    desktop::DesktopScannerService scanner;
    std::vector<platform::ScanReport> reports;
    auto subscription =
        scanner.onReport([&](const platform::ScanReport& report) { reports.push_back(report); });
    std::vector<platform::ScannerService::Authorisation> changes;
    auto change = scanner.onAuthorisationChange(
        [&](platform::ScannerService::Authorisation status) { changes.push_back(status); });
    // The answer comes through the event loop, not inside the call, so the list is still empty on
    // the next line.
    scanner.requestAccess();
    EXPECT_TRUE(changes.empty()) << "the answer comes later";
    ASSERT_TRUE(spinUntil([&] { return !changes.empty(); }));
    EXPECT_EQ(scanner.authorisationStatus(), platform::ScannerService::Authorisation::Authorised);

    scanner.setScanImage(qr.toStdString());
    platform::ScanOptions options;
    options.symbologies = {platform::SYMBOLOGY_QR, platform::SYMBOLOGY_I25};
    ASSERT_TRUE(scanner.startScan(options));
    EXPECT_TRUE(reports.empty());
    // A scan gives three reports in a fixed order: started, the outcome, stopped. Waiting for all
    // three also means none of them can slip in after the list is cleared for the second scan.
    ASSERT_TRUE(spinUntil([&] { return reports.size() >= 3; }));
    EXPECT_EQ(reports[0].kind, platform::ScanReport::Kind::Started);
    EXPECT_EQ(reports[1].kind, platform::ScanReport::Kind::Found);
    EXPECT_EQ(reports[1].code, "http://127.0.0.1:8080/app?poster=1");
    EXPECT_EQ(reports[1].symbology, platform::SYMBOLOGY_QR);
    EXPECT_EQ(reports[2].kind, platform::ScanReport::Kind::Stopped);

    // A picture without a code counts as a cancelled scan.
    QImage blank(100, 100, QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QString empty = dir.filePath("blank.png");
    blank.save(empty);
    reports.clear();
    scanner.setScanImage(empty.toStdString());
    // The same options serve again. Only the picture has changed, so the outcome in the middle
    // becomes a cancellation.
    ASSERT_TRUE(scanner.startScan(options));
    ASSERT_TRUE(spinUntil([&] { return reports.size() >= 3; }));
    EXPECT_EQ(reports[1].kind, platform::ScanReport::Kind::Cancelled);
}

}  // namespace

TEST(DesktopScannerTest, ThePictureDialogSpeaksTheDevicesLanguage) {
    struct Case {
        const char* language;
        const char* title;
        const char* filterStart;
    };
    // A regional tag such as de-AT gets the German texts, while a language without texts of its
    // own and an empty one get the English.
    for (const Case& c : {Case{"de", "Foto eines QR- oder Strichcodes", "Bilder (*.png"},
                          Case{"de-AT", "Foto eines QR- oder Strichcodes", "Bilder (*.png"},
                          Case{"en", "Picture of a QR code or bar code", "Pictures (*.png"},
                          Case{"fr", "Picture of a QR code or bar code", "Pictures (*.png"},
                          Case{"", "Picture of a QR code or bar code", "Pictures (*.png"}}) {
        const auto texts = desktop::DesktopScannerService::pictureDialogTexts(c.language);
        EXPECT_EQ(texts.title.toStdString(), c.title) << c.language;
        // Only the start of the filter is compared, so further picture types can be added without
        // changing this test.
        EXPECT_TRUE(texts.filter.startsWith(QString::fromUtf8(c.filterStart))) << c.language;
    }
}

namespace {

// Records what the links ask of the dialogs.
class RecordedDialogs : public platform::DialogService {
public:
    void setTheme(const std::string&) override {}
    DialogId showProgress(const std::string&, const std::string&, const std::optional<std::string>&,
                          std::function<void()>) override {
        return 0;
    }
    DialogId showAlert(const std::string&, const std::string& message,
                       const std::vector<platform::DialogOption>& options,
                       std::function<void(int)>) override {
        // The message and the first button's label go into one string, as in "Text [OK]", so one
        // comparison covers both. Without options the brackets stay empty.
        alerts.push_back(message + " [" + (options.empty() ? "" : options[0].label) + "]");
        return 1;
    }
    void dismiss(DialogId) override {}
    void showToast(const std::string& message) override { toasts.push_back(message); }

    std::vector<std::string> alerts;
    std::vector<std::string> toasts;
};

}  // namespace

TEST(DesktopSystemLinksTest, ALinkNothingTakesIsToldTheDevicesWayInItsLanguage) {
    struct Case {
        bool apple;
        const char* language;
        const char* toast;
        const char* alert;
    };
    // With the apple flag the notice is an alert with a button, otherwise a toast. The empty
    // string in a case marks the kind that must not appear.
    for (const Case& c :
         {Case{false, "de", "Keine App auf diesem Ger\u00e4t kann diesen Link \u00f6ffnen.", ""},
          Case{false, "en", "No app on this device can open this link.", ""},
          Case{true, "en", "", "No app on this device can open this link. [OK]"},
          Case{true, "de-AT", "",
               "Keine App auf diesem Ger\u00e4t kann diesen Link \u00f6ffnen. [OK]"}}) {
        desktop::DesktopSystemLinks links;
        RecordedDialogs dialogs;
        links.setNotice(&dialogs, c.apple, c.language);
        links.setOpener([](const QUrl&) { return false; });
        EXPECT_FALSE(links.open("mailto:desk@example.com"));
        // Looks at the first character: an empty text expects an empty list, so a notice of the
        // wrong kind fails the case too.
        EXPECT_EQ(dialogs.toasts,
                  *c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{})
            << c.language;
        EXPECT_EQ(dialogs.alerts,
                  *c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{})
            << c.language;
    }
}

TEST(DesktopSystemLinksTest, ATakenLinkSaysNothingAndAnUnusableOneIsToldToo) {
    desktop::DesktopSystemLinks links;
    RecordedDialogs dialogs;
    links.setNotice(&dialogs, false, "en");
    std::vector<std::string> opened;
    links.setOpener([&opened](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    EXPECT_TRUE(links.open("https://example.com/"));
    EXPECT_TRUE(dialogs.toasts.empty());
    // A text without a scheme does not reach the opener, so opened still holds one link, yet the
    // user is told as for a refused one.
    EXPECT_FALSE(links.open("no scheme at all"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/"});
    EXPECT_EQ(dialogs.toasts.size(), 1u);
}
