// What the desktop's requests do to the main window over fake services: every request
// shows the window with the desktop's token; "pick" starts the pick from the keyboard and
// "pick-copy" also copies what it takes as #rrggbb, told as a copy is; a pick that takes
// nothing copies nothing, and no later pick copies for it.
#include "picker/desktoprequests.h"

#include <QTest>

#include "support/mainform_fixture.h"
#include "support/widget_probes.h"

namespace picker::testing {
namespace {

constexpr TColor kPicked = RgbColor(255, 127, 0);

class RecordingActivator : public WindowActivator {
 public:
  void Activate(QWidget* window, const std::string& token) override {
    activated.push_back({window, token});
    window->show();
  }
  std::vector<std::pair<QWidget*, std::string>> activated;
};

class DesktopRequestTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    fakes.screen.cursor = QPoint(300, 200);
    fakes.screen.pixel = kPicked;
  }
  void Answer(DesktopRequest request, const std::string& token = "token-1") {
    AnswerDesktopRequest(activator, *form, request, token);
    QApplication::processEvents();
  }
  void Key(int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    QApplication::processEvents();
  }
  bool Picking() const {
    const QWidget* loupe = TopLevelNamed("Loupe");
    return loupe && loupe->isVisible();
  }

  RecordingActivator activator;
};

TEST_F(DesktopRequestTest, EveryRequestShowsTheWindowWithTheDesktopsToken) {
  form->hide();
  for (const DesktopRequest request :
       {DesktopRequest::kShow, DesktopRequest::kPick, DesktopRequest::kPickAndCopy}) {
    activator.activated.clear();
    Answer(request, "wl-token");
    ASSERT_EQ(activator.activated.size(), 1u);
    EXPECT_EQ(activator.activated[0].first, form.get());
    EXPECT_EQ(activator.activated[0].second, "wl-token");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Picking(), request != DesktopRequest::kShow);
    if (Picking()) Key(Qt::Key_Escape);
  }
  EXPECT_TRUE(fakes.clipboard.texts.empty());
}

TEST_F(DesktopRequestTest, PickCopyCopiesTheHexFormAndSaysSoPickDoesNot) {
  const struct {
    DesktopRequest request;
    int key;
    std::vector<std::string> copied;
  } cases[] = {
      {DesktopRequest::kPickAndCopy, Qt::Key_Return, {"#ff7f00"}},
      {DesktopRequest::kPickAndCopy, Qt::Key_Space, {"#ff7f00"}},
      {DesktopRequest::kPickAndCopy, Qt::Key_Escape, {}},
      {DesktopRequest::kPick, Qt::Key_Return, {}},
  };
  for (const auto& c : cases) {
    TakeFromScreen(clWhite);
    fakes.clipboard.texts.clear();
    Answer(c.request);
    ASSERT_TRUE(Picking()) << c.key;
    Key(c.key);
    EXPECT_FALSE(Picking());
    EXPECT_EQ(fakes.clipboard.texts, c.copied) << c.key;
    const bool took = c.key != Qt::Key_Escape;
    EXPECT_EQ(Edit("leWord")->Text(), std::to_string(took ? kPicked : clWhite)) << c.key;
    // The notice comes once the event loop runs again, as the copy menu's does; a pick
    // that copies nothing says nothing of a copy.
    QApplication::processEvents();
    if (c.copied.empty()) {
      EXPECT_EQ(Announced().find("Copied"), std::string::npos) << Announced();
    } else {
      EXPECT_EQ(Announced(), "Copied #ff7f00");
    }
    EXPECT_TRUE(form->isVisible()) << "the key closed the window";
  }
}

TEST_F(DesktopRequestTest, APickCopyLeftWithEscDoesNotCopyTheNextPick) {
  Answer(DesktopRequest::kPickAndCopy);
  Key(Qt::Key_Escape);
  // The eyedropper's drag, Ctrl+Shift+P, and the portal's pick: none copies.
  TakeFromScreen(kPicked);
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Picking());
  Key(Qt::Key_Return);
  fakes.screen.readsDirectly = false;
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(fakes.clipboard.texts.empty()) << fakes.clipboard.texts.front();
}

TEST_F(DesktopRequestTest, PickCopyDuringAPickChangesNothingOfIt) {
  // A pick from the keyboard under way: the request only shows the window.
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(Picking());
  Answer(DesktopRequest::kPickAndCopy);
  EXPECT_EQ(fakes.pickPointer.holds, 1);
  Key(Qt::Key_Return);
  EXPECT_TRUE(fakes.clipboard.texts.empty());
}

TEST_F(DesktopRequestTest, WhereThePortalPicksTheCopyFollowsItsAnswer) {
  fakes.screen.readsDirectly = false;
  Answer(DesktopRequest::kPickAndCopy);
  EXPECT_EQ(fakes.screen.readAt.size(), 1u);
  EXPECT_EQ(Edit("leWord")->Text(), std::to_string(kPicked));
  EXPECT_EQ(fakes.clipboard.texts, std::vector<std::string>{"#ff7f00"});
  // A portal that answers nothing: nothing copied.
  fakes.clipboard.texts.clear();
  fakes.screen.pixel.reset();
  Answer(DesktopRequest::kPickAndCopy);
  EXPECT_TRUE(fakes.clipboard.texts.empty());
}

}  // namespace
}  // namespace picker::testing
