// Holds a drag inside a control on an X server that runs under a Wayland compositor
// (XWayland), which holds the visible pointer only to the whole window: past the
// control's edge the X pointer stays on the edge, so the drag follows the mouse's raw
// motion instead, and moving back moves it back at once. Elsewhere it is the X11
// confinement alone.
#pragma once

#include <xcb/xcb.h>

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <set>

#include "platform/core/heldpointer.h"
#include "platform/x11/x11pointerconfiner.h"

class QSocketNotifier;

namespace picker {

class XWaylandPointerConfiner : public PointerConfiner, private QObject {
 public:
  XWaylandPointerConfiner();
  ~XWaylandPointerConfiner() override;
  XWaylandPointerConfiner(const XWaylandPointerConfiner&) = delete;
  XWaylandPointerConfiner& operator=(const XWaylandPointerConfiner&) = delete;

  void MakeConfinable(QWidget* control) override { grab_.MakeConfinable(control); }
  bool Confine(QWidget* control) override;
  void Release() override;

 private:
  // The control's moves and its release take the held point while the raw motion leads.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Opens our own connection, listening to every device's raw motion; false when the
  // server is no XWayland or offers no raw motion.
  bool Listen();
  bool OpenSteps();
  void ReadRawMotion();
  void FollowRawMotion(const xcb_generic_event_t* event);
  void SendMove();

  X11PointerConfiner grab_;
  QPointer<QWidget> control_;
  std::optional<HeldPointer> held_;
  // Set once the compositor reports a step: from then on the steps lead, since the X
  // pointer stops on the control's edge while the mouse goes on.
  bool leading_ = false;
  bool sending_ = false;
  // While a release catches up with the steps still on their way: the buttons the drag
  // held, which the toolkit already counts as up.
  std::optional<Qt::MouseButtons> releasing_;

  bool probed_ = false;
  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  uint8_t inputOpcode_ = 0;
  // XWayland's devices that report the compositor's relative pointer.
  std::set<uint16_t> stepDevices_;
};

}  // namespace picker
