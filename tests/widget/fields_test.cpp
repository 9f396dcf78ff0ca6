#include <QSignalSpy>

#include "base/parse.h"
#include "picker/widgets/colourswatch.h"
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
    fakes.clipboard.pasted = text.toStdString();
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
    auto* field = Edit(c.field);
    TypeOver(field, c.typed);
    if (*c.before) {
      QTest::keyClick(field, Qt::Key_Home);
      QTest::keyClicks(field, c.before);
    }
    EXPECT_EQ(field->Text(), c.expected) << c.name;
  }
}

TEST_F(FieldsTest, BlankAfterTheDigitsGivesZeroAndEmptyGivesZero) {
  TypeOver(Edit("leR"), "12");
  QTest::keyClick(Edit("leR"), Qt::Key_End);
  QTest::keyClick(Edit("leR"), Qt::Key_Space);
  EXPECT_EQ(Edit("leR")->Text(), "0");
  TypeOver(Edit("leG"), "200");
  Edit("leG")->selectAll();
  QTest::keyClick(Edit("leG"), Qt::Key_Delete);
  EXPECT_EQ(Edit("leG")->Text(), "0");
  EXPECT_EQ(SwatchColour(), 0);
}

TEST_F(FieldsTest, PastedHexadecimalIsRewrittenInDecimal) {
  Paste(Edit("leR"), "$FF");
  EXPECT_EQ(Edit("leR")->Text(), "255");
  Paste(Edit("leG"), "0x1F");
  EXPECT_EQ(Edit("leG")->Text(), "31");
  EXPECT_EQ(FieldTexts(), (Texts{"7", "100", "100", "255", "31", "0", "8191"}));
  Paste(Edit("leB"), "$100");  // beyond the limit
  EXPECT_EQ(Edit("leB")->Text(), "255");
}

TEST_F(FieldsTest, PasteThatBringsNothingChangesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> pasted;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"no text in time, Ctrl+V", std::nullopt, Qt::Key_V, Qt::ControlModifier},
      {"no text in time, Shift+Insert", std::nullopt, Qt::Key_Insert, Qt::ShiftModifier},
      {"an empty text, Ctrl+V", std::string(), Qt::Key_V, Qt::ControlModifier},
  };
  for (const Case& c : cases) {
    TypeOver(Edit("leR"), "12");
    const Texts before = FieldTexts();
    const TColor colour = SwatchColour();
    fakes.clipboard.pastesFrom.clear();
    fakes.clipboard.pasted = c.pasted;
    Edit("leR")->selectAll();
    QTest::keyClick(Edit("leR"), c.key, c.modifiers);
    EXPECT_EQ(fakes.clipboard.pastesFrom, std::vector<PasteSource>{PasteSource::kClipboard})
        << c.name;
    EXPECT_EQ(FieldTexts(), before) << c.name;
    EXPECT_EQ(SwatchColour(), colour) << c.name;
    EXPECT_EQ(Edit("leR")->selectedText(), "12") << c.name;
  }
}

TEST_F(FieldsTest, EveryKeystrokeBringsThePickerIntoStep) {
  TypeOver(Edit("leS"), "100");
  TypeOver(Edit("leV"), "100");
  TypeOver(Edit("leH"), "365");  // 360 is the same as hue 0
  EXPECT_EQ(FieldTexts(), (Texts{"360", "100", "100", "255", "0", "0", "255"}));
  EXPECT_EQ(SwatchColour(), 255);
  EXPECT_EQ(FieldMarker(), "hue 360 degrees, saturation 100 percent");
  TypeOver(Edit("leWord"), "65280");
  EXPECT_EQ(FieldTexts(), (Texts{"120", "100", "100", "0", "255", "0", "65280"}));
  TypeOver(Edit("leR"), "128");
  TypeOver(Edit("leG"), "128");
  TypeOver(Edit("leB"), "128");
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "50", "128", "128", "128", "8421504"}));
}

TEST_F(FieldsTest, CaretStaysWhileTheTextIsAlreadyPlain) {
  TypeOver(Edit("leR"), "25");
  QTest::keyClick(Edit("leR"), Qt::Key_Home);
  QTest::keyClick(Edit("leR"), Qt::Key_Right);
  QTest::keyClick(Edit("leR"), Qt::Key_0);  // "205": plain and within range
  EXPECT_EQ(Edit("leR")->Text(), "205");
  EXPECT_EQ(Edit("leR")->cursorPosition(), 2);
  EXPECT_EQ(SwatchColour(), 205);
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
    auto* field = Edit(c.field);
    TypeOver(field, c.start);
    QTest::keyClick(field, c.key, c.modifiers);
    EXPECT_EQ(field->Text(), c.expected) << c.field << " " << c.start;
  }
  EXPECT_EQ(Edit("leS")->Text(), "0");
}

TEST_F(FieldsTest, StepAtALimitWritesNothingAndRunsNoUpdate) {
  TypeOver(Edit("leB"), "0");
  TypeOver(Edit("leS"), "100");  // value 0: blue stays 0
  ASSERT_EQ(Edit("leB")->Text(), "0");
  int handlerRuns = 0;
  for (LabeledEdit* f : Fields()) {
    QObject::connect(f, &LabeledEdit::changed, form.get(), [&handlerRuns] { ++handlerRuns; });
  }
  QSignalSpy changes(Edit("leS"), &QLineEdit::textChanged);
  Edit("leS")->setFocus();
  QTest::keyClick(Edit("leS"), Qt::Key_PageUp);
  QTest::keyClick(Edit("leS"), Qt::Key_Up);
  Edit("leB")->setFocus();
  QTest::keyClick(Edit("leB"), Qt::Key_Down);
  QTest::keyClick(Edit("leB"), Qt::Key_PageDown);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(handlerRuns, 0);
  // One step inside the limits runs the handler once.
  QTest::keyClick(Edit("leB"), Qt::Key_Up);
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
    TypeOver(Edit("leWord"), c.start);
    ASSERT_EQ(Edit("leWord")->Text(), c.start) << c.name;
    fakes.clipboard.pasted = c.pasted;
    if (c.selectFrom >= 0) {
      Edit("leWord")->setSelection(c.selectFrom, Edit("leWord")->text().size() - c.selectFrom);
    } else {
      Edit("leWord")->setCursorPosition(c.caret);
    }
    QTest::keyClick(Edit("leWord"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit("leWord")->Text(), c.expected) << c.name;
  }
  // The program writes a system colour reference (from a pick), a long negative number, in full.
  TakeFromScreen(clBtnFace);
  EXPECT_EQ(Edit("leWord")->Text(), "-2147483633");
}

TEST_F(FieldsTest, UpInWordHoldingMinusOneGivesBlack) {
  TakeFromScreen(-1);
  ASSERT_EQ(Edit("leWord")->Text(), "-1");
  Edit("leWord")->setFocus();
  QTest::keyClick(Edit("leWord"), Qt::Key_Up);
  EXPECT_EQ(FieldTexts(), (Texts{"0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(SwatchColour(), 0);
}

TEST_F(FieldsTest, UndoRedoAndCutReachThePicker) {
  TypeOver(Edit("leR"), "200");
  ASSERT_EQ(SwatchColour(), 200);
  QTest::keyClick(Edit("leR"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(SwatchColour(), 200);
  EXPECT_EQ(SwatchColour(), StrToIntDef(Edit("leR")->Text(), -1));
  QTest::keyClick(Edit("leR"), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Edit("leR")->Text(), "200");
  EXPECT_EQ(SwatchColour(), 200);
  Edit("leR")->selectAll();
  QTest::keyClick(Edit("leR"), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Edit("leR")->Text(), "0");
  EXPECT_EQ(SwatchColour(), 0);
}

TEST_F(FieldsTest, ProgramWritesAreSilent) {
  int handlerRuns = 0;
  for (LabeledEdit* f : Fields()) {
    QObject::connect(f, &LabeledEdit::changed, form.get(), [&handlerRuns] { ++handlerRuns; });
  }
  TakeFromScreen(0x336699);
  EXPECT_EQ(handlerRuns, 0);
  EXPECT_EQ(FieldTexts(), (Texts{"30", "67", "60", "153", "102", "51", "3368601"}));
}

}  // namespace
}  // namespace picker::testing
