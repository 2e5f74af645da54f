// fake_notification_service FILE: a stand-in desktop notification service for the reminder
// runs. Started by a private session bus when a notification is first sent, it owns
// org.freedesktop.Notifications and appends each notification to FILE as one line,
// "<app name>\t<summary>\t<body>". It ends with its bus.
#include <gio/gio.h>

#include <cstdio>
#include <string_view>

namespace {

// GDBus checks incoming calls against this description before OnCall sees them, so an undeclared
// method or wrong argument types are refused there. The argument types of Notify must stay in step
// with the format string in Record.
constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

const char* g_file = nullptr;
// Raised before each Notify reply, so the first notification gets id 1.
guint32 g_lastId = 0;
GMainLoop* g_loop = nullptr;

// The & in the format borrows the strings from `parameters`, so they need no freeing and must not
// outlive it. The null pointers skip the actions, hints and timeout.
void Record(GVariant* parameters) {
  const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
  guint32 replaces = 0;
  g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body,
                nullptr, nullptr, nullptr);
  // Opened and closed for each notification, so the line has left this process before OnCall
  // replies to the sender. If the file cannot be opened, the line is dropped and the sender still
  // gets its id.
  if (FILE* out = std::fopen(g_file, "a")) {
    std::fprintf(out, "%s\t%s\t%s\n", app, summary, body);
    std::fclose(out);
  }
}

void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
  const std::string_view name = method;
  if (name == "Notify") {
    Record(parameters);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", ++g_lastId));
  } else if (name == "GetCapabilities") {
    const gchar* caps[] = {"body", nullptr};
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(^as)", const_cast<gchar**>(caps)));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(ssss)", "fake_notification_service", "bb", "1", "1.2"));
  } else {
    // Of the declared methods only CloseNotification gets here; a null value sends an empty reply,
    // so the caller does not wait for a timeout.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

// Runs once the bus is connected but before the name is requested, so the object is already
// registered when the first call to that name arrives.
void OnBus(GDBusConnection* connection, const gchar*, gpointer) {
  static const GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
  g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                    info->interfaces[0], &vtable, nullptr, nullptr, nullptr);
  // The registration holds its own reference to the interface description.
  g_dbus_node_info_unref(info);
}

// Also called when the bus cannot be reached or the name already has an owner, so the process does
// not linger without a job.
void OnNameLost(GDBusConnection*, const gchar*, gpointer) {
  g_main_loop_quit(g_loop);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fake_notification_service FILE\n");
    return 2;
  }
  g_file = argv[1];
  g_loop = g_main_loop_new(nullptr, FALSE);
  // Only starts the request; the callbacks come from the running main loop. g_file and g_loop are
  // set first because OnCall and OnNameLost use them.
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                 OnBus, nullptr, OnNameLost, nullptr, nullptr);
  g_main_loop_run(g_loop);
  return 0;
}
