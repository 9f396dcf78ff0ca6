// Starts a program and reports how long it took until its first top-level window was
// mapped, how much CPU time it had used by then (all threads: unlike the wall time, hardly
// touched by other load on the machine), its resident and proportional memory a moment
// later, and how many OpenGL driver files are mapped into it. One line on standard output:
//   map_ms=<ms> cpu_ms=<ms> rss_kib=<KiB> pss_kib=<KiB> gl_drivers=<n> pid=<pid>
// Usage: startup_probe [--settle-ms N] [--timeout-ms N] -- program [args...]
//
// The probe listens for SubstructureNotify on the root window before it starts the
// program, so no map can be missed. Under a reparenting window manager the program's
// window is reparented into a frame and the frame's map is what reaches the root, so a
// window is the program's when its _NET_WM_PID (or, for a frame, its client's) is the
// child's pid, or, for programs that set no pid (Xt programs such as xlogo), when the
// instance part of its WM_CLASS is the program's file name.
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double NowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
  xcb_atom_t atom = r ? r->atom : XCB_ATOM_NONE;
  free(r);
  return atom;
}

// The window's _NET_WM_PID, or 0 when it has none (or is gone).
static uint32_t WindowPid(xcb_connection_t* c, xcb_atom_t pidAtom, xcb_window_t w) {
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), NULL);
  uint32_t pid = 0;
  if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4) {
    pid = *(uint32_t*)xcb_get_property_value(r);
  }
  free(r);
  return pid;
}

// CPU time the process has used so far, all its threads together (ms), or -1.
static double CpuMs(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* tasks = opendir(path);
  if (!tasks) return -1;
  double ns = 0;
  struct dirent* d;
  while ((d = readdir(tasks)) != NULL) {
    if (d->d_name[0] == '.') continue;
    char stat[384];
    snprintf(stat, sizeof stat, "%s/%s/schedstat", path, d->d_name);
    FILE* f = fopen(stat, "r");
    if (!f) continue;
    unsigned long long runNs = 0;
    if (fscanf(f, "%llu", &runNs) == 1) ns += (double)runNs;
    fclose(f);
  }
  closedir(tasks);
  return ns / 1e6;
}

// Whether the window's WM_CLASS instance (its first string) is `instance`.
static int WindowInstanceIs(xcb_connection_t* c, xcb_window_t w, const char* instance) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), NULL);
  int same = 0;
  if (r && r->format == 8) {
    const int n = xcb_get_property_value_length(r);
    const char* v = (const char*)xcb_get_property_value(r);
    const size_t want = strlen(instance);
    same = (size_t)n > want && memcmp(v, instance, want) == 0 && v[want] == '\0';
  }
  free(r);
  return same;
}

static int IsProgramWindow(xcb_connection_t* c, xcb_atom_t pidAtom, xcb_window_t w, pid_t pid,
                           const char* instance) {
  return WindowPid(c, pidAtom, w) == (uint32_t)pid || WindowInstanceIs(c, w, instance);
}

// Sums the kB of one field ("Rss:", "Pss:") of /proc/<pid>/smaps_rollup.
static long RollupKib(pid_t pid, const char* field) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  const size_t n = strlen(field);
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, field, n) == 0) {
      kib = strtol(line + n, NULL, 10);
      break;
    }
  }
  fclose(f);
  return kib;
}

// Counts the distinct OpenGL driver files (Mesa) mapped into the process, naming them on
// stderr. Qt's GUI library always links the small glvnd dispatchers (libEGL, libGLX,
// libOpenGL); they load no driver until a GL context is asked for, so they are not counted.
static int GlDrivers(pid_t pid) {
  static const char* const kMarks[] = {"mesa", "libglapi", "_dri", "/dri/", "libgallium", "libgbm"};
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[1024], last[1024] = "";
  int count = 0;
  while (fgets(line, sizeof line, f)) {
    const char* file = strchr(line, '/');
    if (!file || strcmp(file, last) == 0) continue;
    for (size_t i = 0; i < sizeof kMarks / sizeof kMarks[0]; ++i) {
      if (strstr(file, kMarks[i])) {
        fprintf(stderr, "startup_probe: OpenGL driver mapped: %s", file);
        snprintf(last, sizeof last, "%s", file);
        ++count;
        break;
      }
    }
  }
  fclose(f);
  return count;
}

static void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, NULL, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
}

int main(int argc, char** argv) {
  int settleMs = 1000, timeoutMs = 20000, first = 1;
  for (; first < argc; ++first) {
    if (strcmp(argv[first], "--settle-ms") == 0 && first + 1 < argc) {
      settleMs = atoi(argv[++first]);
    } else if (strcmp(argv[first], "--timeout-ms") == 0 && first + 1 < argc) {
      timeoutMs = atoi(argv[++first]);
    } else if (strcmp(argv[first], "--") == 0) {
      ++first;
      break;
    } else {
      break;
    }
  }
  if (first >= argc) {
    fprintf(stderr, "usage: %s [--settle-ms N] [--timeout-ms N] -- program [args...]\n", argv[0]);
    return 2;
  }

  xcb_connection_t* c = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "startup_probe: cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t pidAtom = InternAtom(c, "_NET_WM_PID");
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_generic_error_t* err =
      xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
  if (err) {
    fprintf(stderr, "startup_probe: cannot listen on the root window\n");
    return 1;
  }

  const double t0 = NowMs();
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    execvp(argv[first], argv + first);
    fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[first], strerror(errno));
    _exit(127);
  }

  const char* slash = strrchr(argv[first], '/');
  const char* instance = slash ? slash + 1 : argv[first];

  // Frames (children of the root) whose client window is the program's.
  xcb_window_t frames[64];
  int frameCount = 0;
  double mapped = -1, cpuAtMap = -1;
  struct pollfd pfd = {xcb_get_file_descriptor(c), POLLIN, 0};
  while (mapped < 0) {
    xcb_generic_event_t* ev;
    while (mapped < 0 && (ev = xcb_poll_for_event(c)) != NULL) {
      const double t = NowMs();
      switch (ev->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY: {
          const xcb_reparent_notify_event_t* e = (const xcb_reparent_notify_event_t*)ev;
          if (e->parent != root && frameCount < 64 &&
              IsProgramWindow(c, pidAtom, e->window, pid, instance)) {
            frames[frameCount++] = e->parent;
          }
          break;
        }
        case XCB_MAP_NOTIFY: {
          const xcb_map_notify_event_t* e = (const xcb_map_notify_event_t*)ev;
          if (e->override_redirect) break;
          int ours = IsProgramWindow(c, pidAtom, e->window, pid, instance);
          for (int i = 0; i < frameCount && !ours; ++i) ours = frames[i] == e->window;
          if (ours) {
            mapped = t - t0;
            cpuAtMap = CpuMs(pid);
          }
          break;
        }
        default:
          break;
      }
      free(ev);
    }
    if (mapped >= 0) break;
    if (xcb_connection_has_error(c)) break;
    const int left = timeoutMs - (int)(NowMs() - t0);
    if (left <= 0) break;
    if (waitpid(pid, NULL, WNOHANG) == pid) {
      fprintf(stderr, "startup_probe: %s ended before mapping a window\n", argv[first]);
      return 1;
    }
    poll(&pfd, 1, left < 100 ? left : 100);
  }
  if (mapped < 0) {
    fprintf(stderr, "startup_probe: no window of %s was mapped\n", argv[first]);
    Stop(pid);
    return 1;
  }

  usleep((useconds_t)settleMs * 1000);
  const long rss = RollupKib(pid, "Rss:");
  const long pss = RollupKib(pid, "Pss:");
  const int gl = GlDrivers(pid);
  Stop(pid);
  xcb_disconnect(c);
  printf("map_ms=%.2f cpu_ms=%.2f rss_kib=%ld pss_kib=%ld gl_drivers=%d pid=%d\n", mapped, cpuAtMap,
         rss, pss, gl, (int)pid);
  return 0;
}
