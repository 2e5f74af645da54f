// The page's app data folder as the game sees it: every file under /appdata with its bytes
// (base64). The caller waits first for the last write to reach IndexedDB.
export function readAppData(page) {
  return page.evaluate(() => {
    const files = {};
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) walk(path);
        else files[path] = btoa(String.fromCharCode(...FS.readFile(path)));
      }
    };
    walk('/appdata');
    return files;
  });
}
