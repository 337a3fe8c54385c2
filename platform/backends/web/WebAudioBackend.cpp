/*
 * Plays mono float samples through a JavaScript object that the C++ methods reach by EM_JS
 * functions. Opening it only installs gesture listeners; the context and its master gain appear in
 * the first gesture that counts, and until then a play is dropped while a pause is remembered. A
 * play connects its source through its own gain to the master gain, and the list of playing
 * sources, oldest first, is what the voice limit, the stop and the close work on. hasWebAudio_
 * guards the calls made after construction.
 */
#include "platform/backends/web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

#include "platform/audio/SoundBank.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

// The page's side, kept in Module.tossmarkWebAudio while the backend lives. Buffers are cached by
// the address of their samples, which stay unchanged as long as the backend (IAudioBackend).
// clang-format off
EM_JS(int, tossmark_web_audio_open, (int sampleRate, int voices), {
    const Context = typeof window != "undefined" && (window.AudioContext || window.webkitAudioContext);
    if (typeof Context != "function") return 0;
    const audio = {context: null, master: null, paused: false, buffers: new Map(), playing: [], voices: voices};
    // Browsers let audio start only inside a gesture; touchstart and a touch's pointerdown are not
    // always one (their end is), so every kind is listened to and the first that counts wins.
    audio.unlock = function() {
        // Where navigator.userActivation does not exist this test is skipped, and the event itself
        // is taken as the gesture.
        if (navigator.userActivation && !navigator.userActivation.isActive) return;
        if (audio.context == null) {
            audio.context = new Context();
            audio.master = audio.context.createGain();
            audio.master.connect(audio.context.destination);
        }
        // A context made while the game is paused must not start running; the resume then comes
        // from tossmark_web_audio_pause.
        if (audio.paused) {
            audio.context.suspend();
        } else if (audio.context.state != "running") {
            // The listeners stay installed after the first success, so a later gesture also
            // revives a context the browser has suspended meanwhile.
            audio.context.resume();
        }
    };
    audio.gestures = ["touchstart", "touchend", "pointerdown", "pointerup", "mousedown", "keydown"];
    for (const name of audio.gestures) window.addEventListener(name, audio.unlock, {capture: true, passive: true});
    audio.bufferOf = function(address, count) {
        let buffer = audio.buffers.get(address);
        if (buffer === undefined) {
            buffer = audio.context.createBuffer(1, count, sampleRate);
            // HEAPF32 is indexed in floats, so the byte address is divided by 4: address 4096 with
            // 3 samples copies elements 1024 to 1026.
            buffer.copyToChannel(HEAPF32.subarray(address >> 2, (address >> 2) + count), 0);
            audio.buffers.set(address, buffer);
        }
        return buffer;
    };
    Module.tossmarkWebAudio = audio;
    return 1;
});

EM_JS(void, tossmark_web_audio_play, (const float* samples, int count, float volume, float pitch), {
    const audio = Module.tossmarkWebAudio;
    if (!audio || audio.context == null) return;
    const source = audio.context.createBufferSource();
    source.buffer = audio.bufferOf(samples, count);
    source.playbackRate.value = pitch;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.master);
    source.onended = function() {
        // A source that gave way or was stopped has already left the list when it ends, so the
        // index can be -1; splicing at -1 would drop the newest voice instead.
        const at = audio.playing.indexOf(source);
        if (at >= 0) audio.playing.splice(at, 1);
        gain.disconnect();
    };
    if (audio.playing.length >= audio.voices) audio.playing.shift().stop();
    audio.playing.push(source);
    source.start();
});

EM_JS(void, tossmark_web_audio_pause, (int paused), {
    const audio = Module.tossmarkWebAudio;
    if (!audio) return;
    audio.paused = paused != 0;
    if (audio.context == null) return;
    if (audio.paused) {
        audio.context.suspend();
    } else {
        audio.context.resume();
    }
});

// splice(0) empties the list and hands back its sources in one step, so each onended that fires
// later finds nothing to remove and only disconnects its gain.
EM_JS(void, tossmark_web_audio_stop_all, (), {
    const audio = Module.tossmarkWebAudio;
    if (!audio) return;
    for (const source of audio.playing.splice(0)) source.stop();
});

EM_JS(void, tossmark_web_audio_close, (), {
    const audio = Module.tossmarkWebAudio;
    if (!audio) return;
    for (const name of audio.gestures) window.removeEventListener(name, audio.unlock, {capture: true});
    for (const source of audio.playing.splice(0)) source.stop();
    if (audio.context != null) audio.context.close();
    delete Module.tossmarkWebAudio;
});
// clang-format on

} // namespace

WebAudioBackend::WebAudioBackend(Log& log) {
    hasWebAudio_ = tossmark_web_audio_open(SoundBank::kSampleRate, kVoices) != 0;
    if (!hasWebAudio_) log.Warning("WebAudioBackend: no sound, this page has no Web Audio; the game plays on silent");
}

WebAudioBackend::~WebAudioBackend() {
    if (hasWebAudio_) tossmark_web_audio_close();
}

void WebAudioBackend::Play(const std::vector<float>& samples, float volume, float pitch) {
    // Web Audio refuses to create a buffer of zero frames, so an empty sound must stop here.
    if (!hasWebAudio_ || samples.empty()) return;
    tossmark_web_audio_play(samples.data(), static_cast<int>(samples.size()), volume, pitch);
}

void WebAudioBackend::SetPaused(bool paused) {
    if (hasWebAudio_) tossmark_web_audio_pause(paused ? 1 : 0);
}

void WebAudioBackend::StopAll() {
    if (hasWebAudio_) tossmark_web_audio_stop_all();
}

} // namespace Platform
