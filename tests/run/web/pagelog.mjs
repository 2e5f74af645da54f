// The game's log as a test page sees it: its console lines, gathered by the caller into `log`.
// Resolves when `log` holds `line` or the page logs it within `seconds`; refuses, naming the
// line, after that.
export function logLine(page, log, line, seconds) {
  if (log.some((l) => l.includes(line))) return Promise.resolve();
  return new Promise((done, refuse) => {
    const timer = setTimeout(() => refuse(new Error(`no "${line}" in the log after ${seconds} s`)),
                             seconds * 1000);
    const look = (m) => {
      if (!m.text().includes(line)) return;
      clearTimeout(timer);
      page.off('console', look);
      done();
    };
    page.on('console', look);
  });
}
