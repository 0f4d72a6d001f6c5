// The page's side of the game: the first touch, the saves in IndexedDB, the end of the game.
// Linked with --js-library; the C++ side declares these in WebPage.h.
mergeInto(LibraryManager.library, {
  fw_web_page_ready__deps: ['$AL'],
  fw_web_page_ready: function() {
    const loading = document.getElementById('loading');
    if (loading) loading.hidden = true;
    // Browsers start sound, motion and full screen only from a gesture: the first touch, click or key.
    const firstGesture = () => {
      for (const type of ['touchend', 'mouseup', 'keydown']) window.removeEventListener(type, firstGesture, true);
      for (const id in AL.contexts) {
        const audio = AL.contexts[id].audioCtx;
        if (audio && audio.state !== 'running') audio.resume();
      }
      if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
        DeviceMotionEvent.requestPermission().then((answer) => {
          if (answer !== 'granted') console.log('web: motion not allowed; drag a finger to look around');
        }).catch(() => {});
      }
      const root = document.documentElement;
      const wantFullscreen = !new URLSearchParams(location.search).has('nofullscreen');
      if (wantFullscreen && document.fullscreenEnabled && !document.fullscreenElement && root.requestFullscreen) {
        root.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
      }
    };
    for (const type of ['touchend', 'mouseup', 'keydown']) window.addEventListener(type, firstGesture, true);
    console.log('web: running');
  },

  fw_web_page_ended: function(status) {
    const ended = document.getElementById('ended');
    if (ended) ended.hidden = false;
    console.log('web: the game ended with status ' + status);
  },

  fw_web_page_frame: function() {
    Module.framesRun = (Module.framesRun || 0) + 1;
  },

  $fwPersist: {busy: false, again: false},
  fw_web_page_persist__deps: ['$fwPersist', '$FS'],
  fw_web_page_persist: function() {
    if (fwPersist.busy) {
      fwPersist.again = true;
      return;
    }
    fwPersist.busy = true;
    FS.syncfs(false, (err) => {
      fwPersist.busy = false;
      if (err) console.error('web: saving to IndexedDB failed: ' + err);
      if (fwPersist.again) {
        fwPersist.again = false;
        _fw_web_page_persist();
      } else if (!err) {
        Module.savesPersisted = (Module.savesPersisted || 0) + 1;
      }
    });
  },

  fw_web_page_has_touch: function() {
    return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0;
  },

  fw_web_page_screen_angle: function() {
    const angle = (screen.orientation && typeof screen.orientation.angle === 'number')
      ? screen.orientation.angle : (window.orientation || 0);
    return ((angle % 360) + 360) % 360;
  },
});
