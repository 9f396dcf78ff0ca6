// A shown main window over fake services, with helpers to read its state.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTest>

#include "picker/mainform.h"
#include "picker/widgets/labelededit.h"
#include "support/fake_services.h"

namespace picker::testing {

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TMainForm>(fakes.services);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override { form.reset(); }

  std::vector<LabeledEdit*> Fields() const {
    return {form->leH, form->leS, form->leV, form->leR, form->leG, form->leB, form->leWord};
  }
  // The seven field texts, H S V R G B WORD.
  std::vector<std::string> FieldTexts() const {
    std::vector<std::string> texts;
    for (LabeledEdit* f : Fields()) texts.push_back(f->Text());
    return texts;
  }
  // A move with no button held, as the toolkit hands it to the widget under the pointer.
  // (It drops such moves for a widget that does not track the mouse.)
  static void Hover(QWidget* widget, QPoint at) {
    ASSERT_TRUE(widget->hasMouseTracking()) << "such a move would never reach the widget";
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  void ShowPalette() {
    if (!form->CboxShowPallet->isChecked()) form->CboxShowPallet->click();
  }

  FakeServices fakes;
  std::unique_ptr<TMainForm> form;
};

using Texts = std::vector<std::string>;

}  // namespace picker::testing
