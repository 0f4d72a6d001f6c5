// Runs before the game starts (linked with --pre-js): the address's flags become the command line,
// and the saves folder is mounted from IndexedDB and read back before main() runs.

// "?autoplay&level=Wilbur" -> ["--autoplay", "--level", "Wilbur"]. Page-only settings stay out.
Module.arguments = Module.arguments || [];
for (const [key, value] of new URLSearchParams(location.search)) {
  if (key === 'nofullscreen') continue;
  Module.arguments.push('--' + key);
  if (value !== '') Module.arguments.push(value);
}

// SDL keeps the per-app folder under /libsdl in the browser.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('fw-saves');
  FS.syncfs(true, (err) => {
    if (err) console.error('web: reading the saves from IndexedDB failed: ' + err);
    removeRunDependency('fw-saves');
  });
});
