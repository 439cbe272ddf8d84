/*
 * Checks that the calendar service saves a text under a given name in its folder, offers the saved
 * file to the system's opener and reports both outcomes in one result. The tests replace the
 * opener with a lambda, so no outside program starts. They go through a helper that turns the
 * later callback into a return value by running the event loop.
 */
#include "DesktopCalendarService.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

#include "LoopbackServer.h"

namespace {

using desktoptest::spinUntil;
using Result = platform::CalendarService::Result;

// An empty return means the wait ended without an answer, so callers assert the optional before
// they read it.
std::optional<Result> add(desktop::DesktopCalendarService& calendar, const std::string& name,
                          const std::string& text) {
    std::optional<Result> result;
    calendar.addEvent(name, text, [&](const Result& r) { result = r; });
    EXPECT_FALSE(result) << "answered inside the call";
    spinUntil([&] { return result.has_value(); });
    return result;
}

TEST(DesktopCalendarServiceTest, KeepsTheFileAndHandsItToTheSystem) {
    QTemporaryDir dir;
    desktop::DesktopSystemLinks links;
    std::vector<QUrl> opened;
    bool accepts = true;
    // accepts is captured by reference, so changing it later changes the answer for the next
    // event.
    links.setOpener([&](const QUrl& url) {
        opened.push_back(url);
        return accepts;
    });
    desktop::DesktopCalendarService calendar(links, dir.filePath("Downloads"));

    const auto first = add(calendar, "velantis-match-12.ics", "BEGIN:VCALENDAR\r\n");
    ASSERT_TRUE(first && first->ok);
    EXPECT_TRUE(first->opened);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), first->savedPath);
    QFile file(QString::fromStdString(first->savedPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "BEGIN:VCALENDAR\r\n");

    // Nothing opens it: the file is still kept, and the result says where.
    accepts = false;
    const auto second = add(calendar, "velantis-match-12.ics", "second");
    ASSERT_TRUE(second && second->ok);
    EXPECT_FALSE(second->opened);
    // A repeated name gives the same path again, not a numbered second file.
    EXPECT_EQ(second->savedPath, first->savedPath);
}

TEST(DesktopCalendarServiceTest, AFailedWriteKeepsNothingAndANameWithAFolderIsRefused) {
    QTemporaryDir dir;
    desktop::DesktopSystemLinks links;
    int opened = 0;
    // The comma counts the call and then returns true, so the final zero shows that neither failed
    // save reached the opener.
    links.setOpener([&](const QUrl&) { return ++opened, true; });
    // The folder is a file: nothing can be written into it.
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    desktop::DesktopCalendarService full(links, dir.filePath("blocked"));
    const auto failed = add(full, "velantis-match-12.ics", "x");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->ok);
    EXPECT_FALSE(failed->error.empty());

    desktop::DesktopCalendarService calendar(links, dir.filePath("Downloads"));
    // Seen from Downloads this name points into dir itself, which is where the check below looks
    // for a stray file.
    const auto escaped = add(calendar, "../velantis.ics", "x");
    ASSERT_TRUE(escaped);
    EXPECT_FALSE(escaped->ok);
    EXPECT_FALSE(QFile::exists(dir.filePath("velantis.ics")));
    EXPECT_EQ(opened, 0);
}

}  // namespace
