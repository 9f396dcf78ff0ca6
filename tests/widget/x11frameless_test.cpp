// A window that bypasses the window manager, told frameless (as the loupe is): under a
// window manager that frames the program's other windows, the toolkit still has it exactly
// where it was moved, with no frame around it, and the server holds a frame of none.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/x11/x11connection.h"
#include "platform/x11/x11windowframes.h"

namespace picker {
namespace {

// The window's _NET_FRAME_EXTENTS as the server has it: empty when unset.
std::vector<std::uint32_t> FrameExtentsOf(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
  const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, false, static_cast<xcb_window_t>(window.winId()), extents,
                       XCB_ATOM_CARDINAL, 0, 8),
      nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

TEST(X11FramelessTest, AMovedFramelessWindowIsWhereItWasPut) {
  ASSERT_TRUE(X11Connection()) << "no X server";
  QWidget window(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
  window.setAttribute(Qt::WA_ShowWithoutActivating);
  window.setFixedSize(60, 40);
  X11WindowFrames frames;
  frames.MarkFrameless(&window);
  EXPECT_EQ(FrameExtentsOf(window), (std::vector<std::uint32_t>{0, 0, 0, 0}));
  window.move(100, 80);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const QPoint to : {QPoint(301, 207), QPoint(302, 207), QPoint(17, 560)}) {
    SCOPED_TRACE(testing::Message() << "moved to " << to.x() << ", " << to.y());
    window.move(to);
    // The server's answer comes back as the window's configure event.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          xcb_connection_t* connection = X11Connection();
          const XcbReply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
              connection,
              xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()),
                                        DefaultScreen(connection)->root, 0, 0),
              nullptr));
          QCoreApplication::processEvents();
          return at && QPoint(at->dst_x, at->dst_y) == to && window.geometry().topLeft() == to;
        },
        10000));
    EXPECT_EQ(window.pos(), to);
    EXPECT_EQ(window.frameGeometry(), window.geometry());
  }
}

}  // namespace
}  // namespace picker
