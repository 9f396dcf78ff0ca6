#include "platform/x11/x11selectionreader.h"

#include <poll.h>

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/utf8.h"
#include "platform/x11/x11clipboardowner.h"
#include "platform/x11/x11connection.h"

namespace picker {

namespace {

using Clock = std::chrono::steady_clock;
using XcbEvent = XcbReply<xcb_generic_event_t>;

struct Disconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using OwnConnection = std::unique_ptr<xcb_connection_t, Disconnect>;

// The next event that `wanted` accepts, dropping the others; null at `deadline` or when
// the connection breaks.
template <typename Wanted>
XcbEvent NextEvent(xcb_connection_t* connection, Clock::time_point deadline, Wanted wanted) {
  for (;;) {
    while (XcbEvent event{xcb_poll_for_event(connection)}) {
      if (wanted(*event)) return event;
    }
    if (xcb_connection_has_error(connection)) return nullptr;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return nullptr;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

// Asks for a selection's contents as one target and reads the answer from a property
// of a window of our own.
class SelectionRequest {
 public:
  SelectionRequest(xcb_connection_t* connection, const char* selection, Clock::time_point deadline)
      : connection_(connection), deadline_(deadline) {
    selection_ = InternAtom(connection, selection);
    property_ = InternAtom(connection, "_PICKER_PASTE");
    window_ = xcb_generate_id(connection);
    // A text sent in parts is told part by part through property changes.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, DefaultScreen(connection)->root, 0,
                      0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
  }

  // The owner's answer for `target`: its bytes (at most kMostPasteBytes) once they have
  // all come, or nothing when the owner refuses or does not answer in time.
  std::optional<std::string> Convert(xcb_atom_t target) {
    xcb_convert_selection(connection_, window_, selection_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    const XcbEvent notify = NextEvent(connection_, deadline_, [this](const auto& event) {
      return (event.response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
             reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == window_;
    });
    if (!notify ||
        reinterpret_cast<const xcb_selection_notify_event_t*>(notify.get())->property == XCB_NONE) {
      return std::nullopt;
    }
    const auto first = TakeProperty();
    if (!first) return std::nullopt;
    if (first->type != InternAtom(connection_, "INCR")) return Bytes(*first);
    // A long text comes in parts, each once the one before has been taken (deleted);
    // an empty part ends it.
    std::string text;
    while (text.size() < kMostPasteBytes) {
      if (!NextEvent(connection_, deadline_, [this](const auto& event) {
            if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return change.window == window_ && change.atom == property_ &&
                   change.state == XCB_PROPERTY_NEW_VALUE;
          })) {
        return std::nullopt;
      }
      const auto part = TakeProperty();
      if (!part) return std::nullopt;
      const std::string bytes = Bytes(*part);
      if (bytes.empty()) break;
      text += bytes;
    }
    text.resize(std::min(text.size(), kMostPasteBytes));
    return text;
  }

 private:
  XcbReply<xcb_get_property_reply_t> TakeProperty() {
    constexpr uint32_t kMostWords = kMostPasteBytes / 4;
    return XcbReply<xcb_get_property_reply_t>(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, /*_delete=*/1, window_, property_,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, kMostWords),
                               nullptr));
  }
  static std::string Bytes(xcb_get_property_reply_t& reply) {
    const auto* data = static_cast<const char*>(xcb_get_property_value(&reply));
    return std::string(data, static_cast<std::size_t>(xcb_get_property_value_length(&reply)));
  }

  xcb_connection_t* connection_;
  Clock::time_point deadline_;
  xcb_atom_t selection_, property_;
  xcb_window_t window_;
};

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string text;
  for (const char c : latin1) AppendUtf8(text, static_cast<unsigned char>(c));
  return text;
}

}  // namespace

std::optional<std::string> X11ForeignSelectionText(const char* selection,
                                                   std::chrono::milliseconds bound) {
  const auto deadline = Clock::now() + bound;
  const OwnConnection connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get())) return std::nullopt;
  SelectionRequest request(connection.get(), selection, deadline);
  const std::optional<std::string> targets =
      request.Convert(InternAtom(connection.get(), "TARGETS"));
  if (!targets) return std::nullopt;
  std::vector<xcb_atom_t> offered(targets->size() / sizeof(xcb_atom_t));
  std::memcpy(offered.data(), targets->data(), offered.size() * sizeof(xcb_atom_t));
  const auto offers = [&offered](xcb_atom_t target) {
    return std::find(offered.begin(), offered.end(), target) != offered.end();
  };
  // The forms of text the toolkit takes too, best first; STRING is Latin-1.
  for (const char* name : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
    const xcb_atom_t target = InternAtom(connection.get(), name);
    if (offers(target)) return request.Convert(target);
  }
  const xcb_atom_t latin1 = XCB_ATOM_STRING;
  if (!offers(latin1)) return std::nullopt;  // no text at all: an image, say
  const std::optional<std::string> text = request.Convert(latin1);
  if (!text) return std::nullopt;
  return Latin1ToUtf8(*text);
}

std::optional<std::string> X11PasteText(PasteSource source) {
  constexpr std::chrono::milliseconds kBound{500};
  xcb_connection_t* connection = X11Connection();
  if (!connection) return std::nullopt;
  const bool clipboard = source == PasteSource::kClipboard;
  const char* selection = clipboard ? "CLIPBOARD" : "PRIMARY";
  const xcb_window_t owner = X11SelectionOwner(connection, selection);
  if (owner == XCB_NONE) return std::nullopt;
  if (IsOwnX11Window(connection, owner)) {
    // The toolkit hands out its own selection from memory, without asking the server.
    return QGuiApplication::clipboard()
        ->text(clipboard ? QClipboard::Clipboard : QClipboard::Selection)
        .toStdString();
  }
  return X11ForeignSelectionText(selection, kBound);
}

}  // namespace picker
