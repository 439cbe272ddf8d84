/*
 * Opens progress dialogs on a bare QWidget window and then finds the QProgressDialog among that
 * window's children, since showProgress hands back an id rather than the widget. Clicking the
 * button found there has to reach the app's callback, and dismissing by id has to bring the count
 * of open dialogs down to zero.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

#include "DesktopDialogService.h"

namespace {

// An empty search gives null, so callers assert on the result before they dereference it.
QProgressDialog* progressDialogOf(QWidget& window) {
    const auto dialogs = window.findChildren<QProgressDialog*>();
    return dialogs.isEmpty() ? nullptr : dialogs.back();
}

// The cancel button says what the app hands over, in the app's language, whatever language
// Qt itself would pick.
TEST(DesktopDialogService, AProgressDialogsCancelButtonShowsTheAppsLabel) {
    QWidget window;
    desktop::DesktopDialogService dialogs(&window);
    int cancelled = 0;
    const auto id = dialogs.showProgress("Einen Moment bitte", "Ihre Daten werden geladen.",
                                         std::string("Abbrechen"), [&] { ++cancelled; });
    QProgressDialog* dialog = progressDialogOf(window);
    ASSERT_NE(dialog, nullptr);
    const auto buttons = dialog->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text().toStdString(), "Abbrechen");
    buttons.front()->click();
    // Lets queued work run before the count is read, whether the callback comes straight from the
    // click or later.
    QApplication::processEvents();
    EXPECT_EQ(cancelled, 1);
    dialogs.dismiss(id);
}

TEST(DesktopDialogService, AProgressDialogWithoutCancelLabelHasNoButton) {
    QWidget window;
    desktop::DesktopDialogService dialogs(&window);
    const auto id = dialogs.showProgress("Title", "Message", std::nullopt, nullptr);
    QProgressDialog* dialog = progressDialogOf(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChildren<QAbstractButton*>().isEmpty());
    EXPECT_EQ(dialogs.openDialogs(), 1u);
    dialogs.dismiss(id);
    EXPECT_EQ(dialogs.openDialogs(), 0u);
}

}  // namespace
