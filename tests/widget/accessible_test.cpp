// What assistive technology reads of the main window, through the interfaces it is given
// (the AT-SPI end-to-end test reads the same over the accessibility bus).
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTimer>

#include "colour/webpalette.h"
#include "picker/widgets/colourswatch.h"
#include "picker/widgets/labelededit.h"
#include "picker/widgets/paintbox.h"
#include "picker/widgets/palettegrid.h"
#include "support/mainform_fixture.h"
#include "widgets/clicklabel.h"

namespace picker::testing {
namespace {

QAccessibleInterface* Iface(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

using AccessibleTest = MainFormTest;

TEST_F(AccessibleTest, RolesAndNames) {
  EXPECT_EQ(Iface(form.get())->role(), QAccessible::Window);
  EXPECT_EQ(Iface(Edit("leH"))->text(QAccessible::Name), "Hue");
  EXPECT_TRUE(Iface(Edit("leH"))->text(QAccessible::Description).endsWith(". 0 to 360 degrees"));
  EXPECT_EQ(Iface(Edit("leWord"))->text(QAccessible::Name), "Colour value");
  auto* address = Named<ClickLabel>(form.get(), "Label1");
  QAccessibleInterface* link = Iface(address);
  EXPECT_EQ(link->role(), QAccessible::Link);
  EXPECT_EQ(link->text(QAccessible::Name), address->text());
  EXPECT_EQ(link->actionInterface()->actionNames(),
            QStringList{QAccessibleActionInterface::pressAction()});

  Edit("leWord")->setText("33023");  // red 255, green 128, blue 0
  QAccessibleInterface* swatch = Iface(Swatch());
  EXPECT_EQ(swatch->text(QAccessible::Name),
            "Current colour: #FF8000, red 255, green 128, blue 0, near dark orange");
  EXPECT_EQ(Iface(Box("pbHS"))->text(QAccessible::Description),
            "hue 30 degrees, saturation 100 percent");
  EXPECT_EQ(Iface(Box("pbV"))->text(QAccessible::Description), "value 100 percent");
  // Each field's description: the colour in the swatch's words, then the range.
  EXPECT_EQ(Iface(Edit("leH"))->text(QAccessible::Description),
            "#FF8000, near dark orange. 0 to 360 degrees");
  EXPECT_EQ(Iface(Edit("leR"))->text(QAccessible::Description),
            "#FF8000, near dark orange. 0 to 255");
}

TEST_F(AccessibleTest, FieldsAreSpinButtonsWithTheirWholeNumber) {
  Edit("leWord")->setText("16777215");
  const struct {
    const char* field;
    int maximum;
  } fields[] = {{"leH", 360}, {"leS", 100}, {"leV", 100},        {"leR", 255},
                {"leG", 255}, {"leB", 255}, {"leWord", 16777215}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.field);
    LabeledEdit* field = Edit(f.field);
    QAccessibleInterface* iface = Iface(field);
    EXPECT_EQ(iface->role(), QAccessible::SpinBox);
    ASSERT_NE(iface->valueInterface(), nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(iface->valueInterface()->maximumValue().toInt(), f.maximum);
    EXPECT_EQ(iface->valueInterface()->currentValue().toString(), field->text());
    QAccessibleTextInterface* text = iface->textInterface();
    EXPECT_EQ(text->text(0, text->characterCount()), field->text());
    // The caption labels the field on the screen only: the name says it.
    EXPECT_TRUE(iface->relations(QAccessible::Label).isEmpty());
  }
  QAccessibleInterface* word = Iface(Edit("leWord"));
  EXPECT_EQ(word->textInterface()->text(0, 8), "16777215");

  // A value set through the interface is typed: the field keeps it within its limit.
  Iface(Edit("leH"))->valueInterface()->setCurrentValue(400);
  EXPECT_EQ(Edit("leH")->Text(), "360");
  Iface(Edit("leG"))->editableTextInterface()->replaceText(0, 1, QStringLiteral("128"));
  EXPECT_EQ(Edit("leG")->Text(), "128");
}

TEST_F(AccessibleTest, TheSelectionATabMakesIsNotTold) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Edit("leS")->setText("100");
  Edit("leS")->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(Edit("leS")->hasSelectedText());  // drawn selected, as ever
  QAccessibleTextInterface* text = Iface(Edit("leS"))->textInterface();
  EXPECT_EQ(text->selectionCount(), 0);
  // A selection the user makes is told.
  Edit("leS")->setSelection(0, 2);
  EXPECT_EQ(text->selectionCount(), 1);
  int start = -1, end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 2));
}

TEST_F(AccessibleTest, CutOffControlsAreNotShowing) {
  const std::vector<QObject*> parts = {Named<QWidget>(form.get(), "Panel4"), Box("pbHS"),
                                       Box("pbV"), Grid()};
  for (QObject* part : parts) EXPECT_TRUE(Iface(part)->state().invisible);
  EXPECT_FALSE(Iface(Edit("leWord"))->state().invisible);
  ShowPalette();
  for (QObject* part : parts) EXPECT_FALSE(Iface(part)->state().invisible);
}

TEST_F(AccessibleTest, PaletteIsATableWithTheCurrentCellSelected) {
  ShowPalette();
  QAccessibleInterface* grid = Iface(Grid());
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 6);
  EXPECT_EQ(table->columnCount(), 36);
  EXPECT_EQ(grid->childCount(), 216);
  for (auto [row, col] : {std::pair{0, 0}, {5, 35}, {2, 17}}) {
    QAccessibleInterface* cell = table->cellAt(row, col);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), Grid()->Cells(col, row));
    EXPECT_EQ(grid->indexOfChild(cell), row * 36 + col);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_TRUE(cell->text(QAccessible::Description)
                    .endsWith(QStringLiteral(", column %1, row %2").arg(col + 1).arg(row + 1)));
  }
  // Only the current cell shows to assistive technology: a screen reader reading a row
  // reads that one cell.
  EXPECT_FALSE(table->cellAt(0, 0)->state().offscreen);
  EXPECT_TRUE(table->cellAt(0, 1)->state().offscreen);
  EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Description),
            "near dark green, column 2, row 1");
  Grid()->setFocus();
  QTest::keyClick(Grid(), Qt::Key_Right);
  QTest::keyClick(Grid(), Qt::Key_Down);
  const QList<QAccessibleInterface*> selected = table->selectedCells();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0], table->cellAt(1, 1));
  EXPECT_TRUE(selected[0]->state().selected);
  EXPECT_TRUE(selected[0]->state().focused);
  EXPECT_EQ(grid->focusChild(), selected[0]);
  EXPECT_FALSE(table->cellAt(0, 0)->state().selected);

  // A cell's press makes it current once the request has returned.
  Edit("leH")->setFocus();
  QAccessibleInterface* far = table->cellAt(4, 30);
  far->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(far->state().selected);
  EXPECT_TRUE(QTest::qWaitFor([far] { return far->state().selected; }, 5000));
  EXPECT_TRUE(Grid()->hasFocus());
  EXPECT_EQ(SwatchColour(), WebColorToColor(Grid()->Cells(30, 4), 0));
}

TEST_F(AccessibleTest, LinkPressClicksOnceAfterTheRequest) {
  // A label of its own: the address at the top would open the modal About window.
  auto* label = new ClickLabel(QStringLiteral("link"), form.get());
  QSignalSpy clicks(label, &ClickLabel::clicked);
  Iface(label)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks.count(), 0);  // not inside the assistive technology's request
  EXPECT_TRUE(clicks.wait(5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(AccessibleTest, SwatchOffersItsThreeActionsWithTheirKeysAndWords) {
  QAccessibleActionInterface* actions = Iface(Swatch())->actionInterface();
  ASSERT_NE(actions, nullptr);
  const struct {
    QString name;
    QString key;
    QString description;  // empty: the toolkit's own words
  } expected[] = {
      {QAccessibleActionInterface::showMenuAction(), "Ctrl+Shift+C", {}},
      {"Pick", "Ctrl+Shift+P", "Picks a colour on the screen: arrows aim, Enter takes, Esc leaves"},
      {"More forms", "Ctrl+Shift+F",
       "Opens the copy menu with more text forms and the colours taken in this session"},
  };
  QStringList names;
  for (const auto& e : expected) names << e.name;
  EXPECT_EQ(actions->actionNames(), names);
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name.toStdString());
    EXPECT_EQ(actions->keyBindingsForAction(e.name), QStringList{e.key});
    EXPECT_FALSE(actions->localizedActionDescription(e.name).isEmpty());
    if (!e.description.isEmpty()) {
      EXPECT_EQ(actions->localizedActionDescription(e.name), e.description);
    }
  }
  // The menu opens after the request, not inside it.
  bool openedInside = true;
  QMenu* opened = nullptr;
  QTimer::singleShot(0, [&] { openedInside = false; });
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (CopyMenu()->isVisible()) {
      opened = CopyMenu();
      CopyMenu()->close();
    }
  });
  closer.start(10);
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(CopyMenu()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened != nullptr; }, 5000));
  EXPECT_FALSE(openedInside);
}

TEST_F(AccessibleTest, SwatchDrawsOnlyAChangedColour) {
  struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  TakeFromScreen(0x336699);
  QCoreApplication::processEvents();
  Swatch()->installEventFilter(&counter);
  // The same colour again: the fields are written as before, the swatch is not drawn.
  TakeFromScreen(0x336699);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(SwatchColour(), 0x336699);
  // Another colour is drawn.
  TakeFromScreen(0x336698);
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));
  EXPECT_EQ(SwatchColour(), 0x336698);
  Swatch()->removeEventFilter(&counter);
}

}  // namespace
}  // namespace picker::testing
