#include <QClipboard>
#include <QSignalSpy>

#include "base/parse.h"
#include "picker/widgets/colorpanel.h"
#include "support/mainform_fixture.h"

namespace picker::testing {
namespace {

class FieldsTest : public MainFormTest {
 protected:
  // Replaces the field's text by typing, as a user selecting all and typing over it.
  void TypeOver(LabeledEdit* field, const QString& keys) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
  }
  void Paste(LabeledEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }
};

TEST_F(FieldsTest, TypedTextBecomesAWholeNumberWithinTheLimits) {
  struct Case {
    const char* name;
    const char* field;
    const char* typed;   // typed over the whole text
    const char* before;  // then, with the caret at the start, typed in front (may be empty)
    const char* expected;
  } cases[] = {
      {"third digit beyond the limit", "leH", "365", "", "360"},
      {"minus in front", "leR", "12", "-", "0"},
      {"minus alone", "leG", "-", "", "0"},
      {"dollar in front reads hex", "leR", "12", "$", "18"},
      {"leading zero dropped", "leB", "07", "", "7"},
      {"blank before the digits dropped", "leS", "12", " ", "12"},
      {"letters", "leV", "ab", "", "0"},
      {"eight nines in WORD", "leWord", "99999999", "", "16777215"},
      {"a ninth digit in WORD is refused", "leWord", "123456789", "", "12345678"},
      {"WORD full: a digit in front is refused", "leWord", "12345678", "9", "12345678"},
  };
  for (const Case& c : cases) {
    auto* field = form->findChild<LabeledEdit*>(c.field);
    TypeOver(field, c.typed);
    if (*c.before) {
      QTest::keyClick(field, Qt::Key_Home);
      QTest::keyClicks(field, c.before);
    }
    EXPECT_EQ(field->Text(), c.expected) << c.name;
  }
}

TEST_F(FieldsTest, BlankAfterTheDigitsGivesZeroAndEmptyGivesZero) {
  TypeOver(form->leR, "12");
  QTest::keyClick(form->leR, Qt::Key_End);
  QTest::keyClick(form->leR, Qt::Key_Space);
  EXPECT_EQ(form->leR->Text(), "0");
  TypeOver(form->leG, "200");
  form->leG->selectAll();
  QTest::keyClick(form->leG, Qt::Key_Delete);
  EXPECT_EQ(form->leG->Text(), "0");
  EXPECT_EQ(form->PnlColor->Color(), 0);
}

TEST_F(FieldsTest, PastedHexadecimalIsRewrittenInDecimal) {
  Paste(form->leR, "$FF");
  EXPECT_EQ(form->leR->Text(), "255");
  Paste(form->leG, "0x1F");
  EXPECT_EQ(form->leG->Text(), "31");
  EXPECT_EQ(FieldTexts(), (Texts{"7", "100", "100", "255", "31", "0", "8191"}));
  Paste(form->leB, "$100");  // beyond the limit
  EXPECT_EQ(form->leB->Text(), "255");
}

TEST_F(FieldsTest, EveryKeystrokeBringsThePickerIntoStep) {
  TypeOver(form->leS, "100");
  TypeOver(form->leV, "100");
  TypeOver(form->leH, "365");  // 360 is the same as hue 0
  EXPECT_EQ(FieldTexts(), (Texts{"360", "100", "100", "255", "0", "0", "255"}));
  EXPECT_EQ(form->PnlColor->Color(), 255);
  EXPECT_EQ(form->State().HueX(), 180);
  TypeOver(form->leWord, "65280");
  EXPECT_EQ(FieldTexts(), (Texts{"120", "100", "100", "0", "255", "0", "65280"}));
  TypeOver(form->leR, "128");
  TypeOver(form->leG, "128");
  TypeOver(form->leB, "128");
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "50", "128", "128", "128", "8421504"}));
}

TEST_F(FieldsTest, CaretStaysWhileTheTextIsAlreadyPlain) {
  TypeOver(form->leR, "25");
  QTest::keyClick(form->leR, Qt::Key_Home);
  QTest::keyClick(form->leR, Qt::Key_Right);
  QTest::keyClick(form->leR, Qt::Key_0);  // "205": plain and within range
  EXPECT_EQ(form->leR->Text(), "205");
  EXPECT_EQ(form->leR->cursorPosition(), 2);
  EXPECT_EQ(form->PnlColor->Color(), 205);
}

TEST_F(FieldsTest, KeysStepWithinTheLimits) {
  struct Case {
    const char* field;
    const char* start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
  } cases[] = {
      {"leS", "95", Qt::Key_PageUp, Qt::NoModifier, "100"},
      {"leS", "5", Qt::Key_PageDown, Qt::NoModifier, "0"},
      {"leH", "359", Qt::Key_Up, Qt::ControlModifier, "360"},
      {"leR", "10", Qt::Key_Down, Qt::ShiftModifier, "9"},
      {"leWord", "16777210", Qt::Key_PageUp, Qt::AltModifier, "16777215"},
  };
  for (const Case& c : cases) {
    auto* field = form->findChild<LabeledEdit*>(c.field);
    TypeOver(field, c.start);
    QTest::keyClick(field, c.key, c.modifiers);
    EXPECT_EQ(field->Text(), c.expected) << c.field << " " << c.start;
  }
  EXPECT_EQ(form->leS->Text(), "0");
}

TEST_F(FieldsTest, StepAtALimitWritesNothingAndRunsNoUpdate) {
  TypeOver(form->leB, "0");
  TypeOver(form->leS, "100");  // value 0: blue stays 0
  ASSERT_EQ(form->leB->Text(), "0");
  int handlerRuns = 0;
  for (LabeledEdit* f : Fields()) {
    QObject::connect(f, &LabeledEdit::changed, form.get(), [&handlerRuns] { ++handlerRuns; });
  }
  QSignalSpy changes(form->leS, &QLineEdit::textChanged);
  form->leS->setFocus();
  QTest::keyClick(form->leS, Qt::Key_PageUp);
  QTest::keyClick(form->leS, Qt::Key_Up);
  form->leB->setFocus();
  QTest::keyClick(form->leB, Qt::Key_Down);
  QTest::keyClick(form->leB, Qt::Key_PageDown);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(handlerRuns, 0);
  // One step inside the limits runs the handler once.
  QTest::keyClick(form->leB, Qt::Key_Up);
  EXPECT_EQ(handlerRuns, 1);
}

TEST_F(FieldsTest, WordLimitsWhatTheUserPutsInButNotTheProgramsOwnWrites) {
  struct Case {
    const char* name;
    const char* start;  // typed over the whole text first
    int selectFrom;     // then this part is selected (to the end), or with -1 ...
    int caret;          // ... the caret put here
    const char* pasted;
    const char* expected;
  } cases[] = {
      {"over a selected text: the start that fits", "1234", 0, 0, "123456789", "12345678"},
      {"at the caret: cut to the room left", "1234", -1, 2, "56789", "12567834"},
      {"over part of the text", "1234", 2, 0, "567890123", "12567890"},
      {"into a full field: nothing", "12345678", -1, 8, "9", "12345678"},
  };
  for (const Case& c : cases) {
    TypeOver(form->leWord, c.start);
    ASSERT_EQ(form->leWord->Text(), c.start) << c.name;
    QGuiApplication::clipboard()->setText(c.pasted);
    if (c.selectFrom >= 0) {
      form->leWord->setSelection(c.selectFrom, form->leWord->text().size() - c.selectFrom);
    } else {
      form->leWord->setCursorPosition(c.caret);
    }
    QTest::keyClick(form->leWord, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->leWord->Text(), c.expected) << c.name;
  }
  // The program writes a system colour reference, a long negative number, in full.
  form->UpdateFromColor(clBtnFace);
  EXPECT_EQ(form->leWord->Text(), "-2147483633");
}

TEST_F(FieldsTest, UpInWordHoldingMinusOneGivesBlack) {
  form->UpdateFromColor(-1);
  ASSERT_EQ(form->leWord->Text(), "-1");
  form->leWord->setFocus();
  QTest::keyClick(form->leWord, Qt::Key_Up);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(form->PnlColor->Color(), 0);
}

TEST_F(FieldsTest, UndoRedoAndCutReachThePicker) {
  TypeOver(form->leR, "200");
  ASSERT_EQ(form->PnlColor->Color(), 200);
  QTest::keyClick(form->leR, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(form->PnlColor->Color(), 200);
  EXPECT_EQ(form->PnlColor->Color(), StrToIntDef(form->leR->Text(), -1));
  QTest::keyClick(form->leR, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form->leR->Text(), "200");
  EXPECT_EQ(form->PnlColor->Color(), 200);
  form->leR->selectAll();
  QTest::keyClick(form->leR, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(form->leR->Text(), "0");
  EXPECT_EQ(form->PnlColor->Color(), 0);
}

TEST_F(FieldsTest, ProgramWritesAreSilent) {
  int handlerRuns = 0;
  for (LabeledEdit* f : Fields()) {
    QObject::connect(f, &LabeledEdit::changed, form.get(), [&handlerRuns] { ++handlerRuns; });
  }
  form->UpdateFromColor(0x336699);
  EXPECT_EQ(handlerRuns, 0);
  EXPECT_EQ(FieldTexts(), (Texts{"30", "67", "60", "153", "102", "51", "3368601"}));
}

}  // namespace
}  // namespace picker::testing
