/*
 * Runs the language service on one shared RunState: the first request starts a coroutine that
 * loads the tables and picks a locale, and text lookups wait for it before they resolve. Pending
 * coroutines hold the state by shared_ptr, so Reset only has to put a fresh one in its place.
 * Settings live apart from the run and are read while it initialises, so changing them later has
 * no effect until a Reset. There are no locks, as everything is meant for the main thread.
 */
#include "engine/services/Localization.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/core/Async.h"
#include "engine/core/Log.h"
#include "engine/services/LocalizationTables.h"
#include "engine/services/Preferences.h"

#ifndef BB_DEFAULT_LOCALIZATION_DIR
#define BB_DEFAULT_LOCALIZATION_DIR "content/localization"
#endif

namespace eng {
namespace {

// What one run knows. Pending work holds the state it started with, so a Reset in the
// middle of it cannot mix two runs.
struct RunState {
  // Set at the first request, well before the operation is done, so that requests made in between
  // do not load the tables again.
  bool started = false;
  LocalizationOperation<bool> initialization;
  std::optional<LocalizationTables> tables;
  std::vector<Locale> available;
  std::optional<Locale> selected;
  std::set<std::string> reportedMissing;
};

struct Settings {
  std::optional<std::filesystem::path> folder;
  std::optional<std::vector<std::string>> deviceLocales;
};

Settings g_settings;
std::shared_ptr<RunState> g_run = std::make_shared<RunState>();

// A folder set in code wins over the environment, and an empty variable counts as unset.
std::filesystem::path Folder() {
  if (g_settings.folder) return *g_settings.folder;
  const char* content = std::getenv("BB_CONTENT_DIR");
  if (content && *content) return std::filesystem::path(content) / "localization";
  return BB_DEFAULT_LOCALIZATION_DIR;
}

// The stored code must match a locale exactly; one the game lacks is passed over. With "en" and
// "es" on offer, a stored "fr" and a device in "es-MX" give "es".
Locale StartLocale(const LocalizationTables& tables) {
  const std::string stored = Preferences::GetString(Localization::kPreferenceKey);
  if (const Locale* chosen = tables.FindLocale(stored)) return *chosen;
  auto device = g_settings.deviceLocales ? *g_settings.deviceLocales : DevicePreferredLocales();
  return MatchDeviceLocale(tables.locales(), device).value_or(tables.defaultLocale());
}

// Takes the pointer by value so that the coroutine keeps its run alive across the wait, even after
// a Reset.
Task Initialize(std::shared_ptr<RunState> run) {
  co_await NextFrameResume{};
  run->tables = LocalizationTables::Load(Folder());
  if (run->tables) {
    run->available = run->tables->locales();
    run->selected = StartLocale(*run->tables);
  } else {
    // Gives callers a list and a selection even without tables. Lookups still answer with their
    // keys, since Resolve checks the tables first.
    run->available = {Locale{"en", "English"}};
    run->selected = run->available.front();
  }
  // Must come last: Complete calls the waiting callbacks at once, and they may read the locales
  // and the selection.
  run->initialization.Complete(run->tables.has_value());
}

LocalizationOperation<bool> EnsureStarted(const std::shared_ptr<RunState>& run) {
  if (!run->started) {
    // Set before the call because Initialize runs straight to its end when there is no World to
    // wait in.
    run->started = true;
    Initialize(run);
  }
  return run->initialization;
}

// The id decides what counts as the same report. A missing translation includes the locale
// ("es:Menu/back"), while an entry missing altogether does not ("Menu/back").
void ReportOnce(RunState& run, const std::string& id, const std::string& line) {
  if (run.reportedMissing.insert(id).second) Log::Warning(line);
}

std::string Resolve(RunState& run, const std::string& table, const std::string& key) {
  const std::string entry = "\"" + table + "/" + key + "\"";
  if (!run.tables) return key;
  const std::string& fallback = run.tables->defaultLocale().code;
  const std::string& wanted = run.selected ? run.selected->code : fallback;
  if (const std::string* text = run.tables->Find(table, key, wanted)) return *text;
  if (const std::string* text = run.tables->Find(table, key, fallback)) {
    ReportOnce(
        run, wanted + ":" + table + "/" + key,
        "Localization: " + entry + " has no \"" + wanted + "\" text; showing \"" + fallback + "\"");
    return *text;
  }
  ReportOnce(run, table + "/" + key, "Localization: no entry " + entry + "; showing the key");
  return key;
}

// Table and key are copies because the caller's strings may be gone when the coroutine resumes.
Task Lookup(std::shared_ptr<RunState> run, std::string table, std::string key,
            LocalizationOperation<std::string> answer) {
  auto initialization = EnsureStarted(run);
  // Awaiting a finished operation goes straight on, so this branch waits for a frame itself to
  // keep the answer out of the requesting frame.
  if (initialization.IsDone())
    co_await NextFrameResume{};
  else
    co_await initialization;
  answer.Complete(Resolve(*run, table, key));
}

}  // namespace

void Localization::SetFolder(std::filesystem::path folder) {
  g_settings.folder = std::move(folder);
}

void Localization::SetDeviceLocales(std::optional<std::vector<std::string>> codes) {
  g_settings.deviceLocales = std::move(codes);
}

LocalizationOperation<bool> Localization::InitializationOperation() {
  return EnsureStarted(g_run);
}

bool Localization::IsReady() {
  return g_run->initialization.IsDone();
}

// The reference points into the current run; copy the list to keep it across a Reset.
const std::vector<Locale>& Localization::AvailableLocales() {
  return g_run->available;
}

std::optional<Locale> Localization::SelectedLocale() {
  return g_run->selected;
}

void Localization::SetSelectedLocale(const Locale& locale) {
  RunState& run = *g_run;
  if (!run.initialization.IsDone()) return;
  // Only the code of the argument counts; the tables' own entry, with its name, is what gets
  // stored and raised.
  const Locale* known = run.tables ? run.tables->FindLocale(locale.code) : nullptr;
  if (!known) {
    Log::Error("Localization: the game has no locale \"" + locale.code + "\"");
    return;
  }
  Preferences::SetString(kPreferenceKey, known->code);
  if (run.selected == *known) return;
  // Updated before the event, so listeners that ask for the selected locale or a text get the new
  // language.
  run.selected = *known;
  SelectedLocaleChanged.Raise(*run.selected);
}

LocalizationOperation<std::string> Localization::GetLocalizedString(const std::string& table,
                                                                    const std::string& key) {
  LocalizationOperation<std::string> answer;
  Lookup(g_run, table, key, answer);
  return answer;
}

void Localization::Reset() {
  g_run = std::make_shared<RunState>();
}

}  // namespace eng
