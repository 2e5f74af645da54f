/*
 * Turns a Notification into a desktop bubble through libnotify, which is opened at run time so
 * that the program starts without it. ShowWithLibnotify takes a table of function pointers from
 * Library, starts the library under the app name, then creates, shows and releases one
 * notification object. The table and its started state last as long as the process, so later calls
 * go straight to creating. A failure returns false, and only the first is logged. In an Emscripten
 * build a stub that only refuses takes its place.
 */
#include "engine/services/NotificationsLibnotify.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
namespace eng {

// A web page has no desktop notification service: the reminders stay pending.
bool ShowWithLibnotify(const Notification&, const std::string&) {
  static bool reported = false;
  if (!reported) Log::Warning("No desktop notification service in the browser");
  reported = true;
  return false;
}

}  // namespace eng
#else
#include <dlfcn.h>
#include <libnotify/notify.h>

namespace eng {
namespace {

// The few calls we make, typed by the library's own declarations and found at run time.
struct Libnotify {
  decltype(&notify_init) init = nullptr;
  decltype(&notify_notification_new) create = nullptr;
  decltype(&notify_notification_set_hint_string) setHintString = nullptr;
  decltype(&notify_notification_show) show = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_error_free) freeError = nullptr;
  std::string appName;
  bool initialized = false;
};

template <class F>
bool Find(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

// Loaded once; none when the library is not installed.
Libnotify* Library() {
  static Libnotify* loaded = []() -> Libnotify* {
    // Runs once per process and a failure is remembered too, so a library installed during the run
    // is found only after a restart.
    void* lib = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Libnotify l;
    // dlsym on this handle also searches the libraries it depends on, which is how the two GLib
    // functions are found.
    const bool all = Find(lib, "notify_init", l.init) &&
                     Find(lib, "notify_notification_new", l.create) &&
                     Find(lib, "notify_notification_set_hint_string", l.setHintString) &&
                     Find(lib, "notify_notification_show", l.show) &&
                     Find(lib, "g_object_unref", l.unref) && Find(lib, "g_error_free", l.freeError);
    return all ? &l : nullptr;
  }();
  return loaded;
}

void ReportOnce(const std::string& reason) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  Log::Warning("No desktop notification service (" + reason +
               "); reminders stay pending until one is there");
}

}  // namespace

bool ShowWithLibnotify(const Notification& n, const std::string& appName) {
  Libnotify* lib = Library();
  if (!lib) {
    ReportOnce("libnotify.so.4 cannot be loaded");
    return false;
  }
  // A failed start is tried again on the next call.
  if (!lib->initialized || lib->appName != appName) {
    lib->initialized = lib->init(appName.c_str());
    lib->appName = appName;
  }
  if (!lib->initialized) {
    ReportOnce("libnotify did not start");
    return false;
  }
  NotifyNotification* shown = lib->create(n.title.c_str(), n.body.c_str(),
                                          n.smallIcon.empty() ? nullptr : n.smallIcon.c_str());
  if (!shown) {
    ReportOnce("libnotify made no notification");
    return false;
  }
  if (!n.largeIcon.empty()) lib->setHintString(shown, "image-path", n.largeIcon.c_str());
  GError* error = nullptr;
  const bool ok = lib->show(shown, &error);
  // The message belongs to the error, so the report comes before the error is freed.
  if (!ok) ReportOnce(error && error->message ? error->message : "the service refused it");
  if (error) lib->freeError(error);
  lib->unref(shown);
  return ok;
}

}  // namespace eng
#endif
