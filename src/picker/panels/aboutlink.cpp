#include "picker/panels/aboutlink.h"

#include <QShortcut>

#include "buildtexts.h"
#include "widgets/accessiblefactory.h"
#include "widgets/clicklabel_accessible.h"

namespace picker {

namespace {

constexpr QRect kLinkRect(0, 0, 220, 15);
// The program's only help: the About window, which a click on the address also opens.
const QKeySequence kAboutKey(Qt::Key_F1);

}  // namespace

AboutLink::AboutLink(const QFont& font, QWidget* window)
    : ClickLabel(QString::fromUtf8(PICKER_HOME_PAGE), window) {
  InstallAccessibleFactory(ClickLabelAccessibleFactory);
  setObjectName("Label1");
  setGeometry(kLinkRect);
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  QFont linkFont = font;
  linkFont.setBold(false);
  linkFont.setUnderline(true);
  setFont(linkFont);
  QPalette linkPalette = palette();
  linkPalette.setColor(QPalette::WindowText, Qt::blue);
  setPalette(linkPalette);
  setAccessibleDescription(QStringLiteral("Opens the About window; %1 does the same")
                               .arg(kAboutKey.toString(QKeySequence::NativeText)));
  auto* about = new QShortcut(kAboutKey, this);
  about->setObjectName(QStringLiteral("AboutShortcut"));
  connect(about, &QShortcut::activated, this, &ClickLabel::clicked);
}

}  // namespace picker
