/*
 * Loads WAV clips into OpenAL buffers and mirrors the model's playing sources onto a fixed set of
 * voices. Until FinishOpening joins the opening thread, the device, the context, the buffers and
 * the notes belong to that thread; available() tests opened_ first, so Sync and SetPaused return
 * before touching them. After that, Sync ties a voice to an AudioSource by its address and
 * compares play counts to notice a restart. Start binds a buffer to a voice, and Release unbinds
 * it and gives the voice back.
 */
#include "Platform/Sdl/AudioMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "Platform/Sdl/Threads.h"

namespace sdl {

namespace {

#if !defined(__EMSCRIPTEN__)
// Has the variadic signature ALSA calls its error handler with; the empty body drops the message.
void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}
#endif

// Without a sound device OpenAL Soft and the ALSA library under it print a screenful of their
// own errors on every start; our one warning says it all. Someone who asks OpenAL for its log
// (ALSOFT_LOGLEVEL) gets both back. ALSA is looked up at run time, as OpenAL loads it: a
// system without it has nothing to quiet. The browser's OpenAL is its own, over WebAudio:
// nothing to quiet there.
void QuietSoundLibraries() {
#if !defined(__EMSCRIPTEN__)
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) {
        return;
    }
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Kept loaded: the handler lives in the library OpenAL goes on to use.
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
        if (void* setHandler = ::dlsym(alsa, "snd_lib_error_set_handler")) {
            reinterpret_cast<int (*)(ErrorHandler)>(setHandler)(&IgnoreAlsaError);
        }
    }
#endif
}

// The OpenAL format of a decoded WAV, converting it in place when OpenAL cannot take it as is.
bool ToOpenAlFormat(SDL_AudioSpec& wave, Uint8*& data, Uint32& length, ALenum& format) {
    const bool stereo = wave.channels == 2;
    if (wave.channels > 2) {
        return false;
    }
    // Unsigned 8-bit samples are a native OpenAL format, so they skip the conversion below.
    if (wave.format == AUDIO_U8) {
        format = stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
        return true;
    }
    if (wave.format != AUDIO_S16SYS) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wave.format, wave.channels, wave.freq, AUDIO_S16SYS,
                              wave.channels, wave.freq) < 0) {
            return false;
        }
        cvt.len = static_cast<int>(length);
        // SDL converts in place, so the buffer must hold the largest intermediate size, which is
        // len times len_mult. With signed 8-bit input, 1000 bytes grow to 2000; with 32-bit float
        // input, 4000 bytes shrink to 2000. The final size is len_cvt, not the allocated size.
        cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * cvt.len_mult));
        if (cvt.buf == nullptr) {
            return false;
        }
        SDL_memcpy(cvt.buf, data, length);
        SDL_ConvertAudio(&cvt);
        // The old buffer is freed only once the new one is filled. On every failure above, data
        // still points to the loaded WAV, so the caller frees exactly one buffer whatever the
        // result.
        SDL_FreeWAV(data);
        data = cvt.buf;
        length = static_cast<Uint32>(cvt.len_cvt);
        wave.format = AUDIO_S16SYS;
    }
    format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    return true;
}

}  // namespace

AudioMixer::AudioMixer(const engine::Log& log, const std::filesystem::path& audioFolder)
    : log_(log) {
    // Changes the environment, which no thread may do while others read it.
    QuietSoundLibraries();
    // The folder is captured by value because the constructor may return, ending the reference's
    // life, while the thread still reads it. The thread starts in the constructor's body, after
    // all members are initialised.
    auto open = [this, audioFolder] {
        Open();
        if (context_ != nullptr) {
            LoadClips(audioFolder);
        }
    };
    if constexpr (kHasThreads) {
        opener_ = std::thread(open);
    } else {
        open();
    }
}

// The join makes the opening thread's writes visible here, so opened_ may be set and notes_ read
// only after it. Clearing the notes keeps a second call from logging them again.
void AudioMixer::FinishOpening() {
    if (opener_.joinable()) {
        opener_.join();
    }
    opened_ = true;
    for (const auto& [level, text] : notes_) {
        log_.Write(level, text);
    }
    notes_.clear();
}

void AudioMixer::Note(engine::LogLevel level, std::string text) {
    notes_.emplace_back(level, std::move(text));
}

// The opening thread uses this object's members, so it is joined even when FinishOpening never
// ran. Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
// source, and the context must stop being current before it is destroyed.
AudioMixer::~AudioMixer() {
    if (opener_.joinable()) {
        opener_.join();
    }
    if (context_ == nullptr) {
        return;
    }
    for (Voice& voice : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [name, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AudioMixer::Open() {
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) {
        Note(engine::LogLevel::Warning, "Audio: no sound device; the game plays on silently");
        return;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
        Note(engine::LogLevel::Warning,
             "Audio: the sound device cannot mix; the game plays on silently");
        // A context that exists but cannot be made current is destroyed and set back to null,
        // because a null context_ is how available(), the clip loading and the destructor
        // recognise silence.
        if (context_ != nullptr) {
            alcDestroyContext(context_);
            context_ = nullptr;
        }
        alcCloseDevice(device_);
        device_ = nullptr;
        return;
    }
    for (Voice& voice : voices_) {
        alGenSources(1, &voice.source);
        // Voices are not placed in space: no distance fading, no panning.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0, 0, 0);
    }
}

void AudioMixer::LoadClips(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".wav") {
            continue;
        }
        const std::string name = entry.path().stem().string();
        // One bad clip is noted and skipped, and the rest still load. The file name without its
        // extension becomes the key that Start looks up.
        SDL_AudioSpec wave;
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(entry.path().string().c_str(), &wave, &data, &length) == nullptr) {
            Note(engine::LogLevel::Error,
                 "Audio: cannot read the clip '" + name + "': " + SDL_GetError());
            continue;
        }
        ALenum format = AL_NONE;
        if (!ToOpenAlFormat(wave, data, length, format)) {
            Note(engine::LogLevel::Error,
                 "Audio: the clip '" + name + "' has a format we cannot play");
            SDL_free(data);
            continue;
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, format, data, static_cast<ALsizei>(length), wave.freq);
        // alBufferData copies the samples, so they can be freed before its error is checked.
        SDL_free(data);
        if (alGetError() != AL_NO_ERROR) {
            Note(engine::LogLevel::Error, "Audio: the mixer refused the clip '" + name + "'");
            alDeleteBuffers(1, &buffer);
            continue;
        }
        buffers_.emplace(name, buffer);
    }
    if (error) {
        Note(engine::LogLevel::Error,
             "Audio: cannot read the folder " + folder.string() + ": " + error.message());
    }
}

AudioMixer::Voice* AudioMixer::VoiceOf(const engine::AudioSource& source) {
    for (Voice& voice : voices_) {
        if (voice.owner == &source) {
            return &voice;
        }
    }
    return nullptr;
}

AudioMixer::Voice* AudioMixer::FreeVoice() {
    for (Voice& voice : voices_) {
        if (voice.owner == nullptr) {
            return &voice;
        }
    }
    return nullptr;
}

// Points the voice at the source's clip and plays it from the source's own time, so a sound that
// began before the mixer was ready joins in midway. A missing clip returns false with the voice
// untouched, and is logged once per name.
bool AudioMixer::Start(Voice& voice, const engine::AudioSource& source) {
    const auto buffer = buffers_.find(source.clip.name.str());
    if (buffer == buffers_.end()) {
        if (reportedMissing_.insert(source.clip.name.str()).second) {
            log_.Error("Audio: no clip '" + source.clip.name.str() + "'; it stays silent");
        }
        return false;
    }
    // OpenAL rejects a new buffer on a playing source, so a restarted voice has to stop first.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcef(voice.source, AL_SEC_OFFSET, source.time());
    alSourcePlay(voice.source);
    voice.owner = &source;
    voice.playCount = source.playCount();
    return true;
}

void AudioMixer::Release(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.owner = nullptr;
}

// One pass marks the voices still wanted and a last pass releases the others. While paused nothing
// is synced, so held voices are neither released nor reported to the model as stopped.
void AudioMixer::Sync(const std::vector<engine::AudioSource*>& sources, bool reportPositions) {
    if (!available() || paused_) {
        return;
    }
    for (Voice& voice : voices_) {
        voice.seen = false;
    }
    for (engine::AudioSource* source : sources) {
        if (!source->isPlaying() || source->clip.name.empty()) {
            continue;
        }
        Voice* voice = VoiceOf(*source);
        // A source without a voice takes a free one; a source whose play count moved on restarts
        // in the voice it already has. With count 3 stored and 4 in the source, Start runs again
        // and stores 4; with equal counts the sound simply continues.
        if (voice == nullptr || voice->playCount != source->playCount()) {
            if (voice == nullptr) {
                voice = FreeVoice();
            }
            if (voice == nullptr) {
                if (!reportedFull_) {
                    reportedFull_ = true;
                    log_.Warning("Audio: more voices than the mixer has; some stay silent");
                }
                continue;
            }
            // If a restart finds no clip, the voice keeps its old owner but stays unseen, so the
            // last pass releases it.
            if (!Start(*voice, *source)) {
                continue;
            }
        }
        voice->seen = true;
        // OpenAL accepts only positive pitches, hence the lower bound of 0.01 for a pitch of zero
        // or less.
        alSourcef(voice->source, AL_PITCH, std::clamp(source->pitch, 0.01f, 8.0f));
        alSourcef(voice->source, AL_GAIN,
                  source->mute ? 0.0f : std::clamp(source->volume, 0.0f, 1.0f));
        alSourcei(voice->source, AL_LOOPING, source->loop ? AL_TRUE : AL_FALSE);
        if (reportPositions) {
            ALint state = AL_STOPPED;
            ALfloat seconds = 0;
            alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
            alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
            source->SetTimeFromMixer(seconds, state == AL_PLAYING);
        }
    }
    for (Voice& voice : voices_) {
        if (voice.owner != nullptr && !voice.seen) {
            Release(voice);
        }
    }
}

// Only voices that are playing get paused, and only paused ones resume. A sound that had already
// ended therefore does not start over when the application returns.
void AudioMixer::SetPaused(bool paused) {
    if (!available() || paused == paused_) {
        return;
    }
    paused_ = paused;
    for (Voice& voice : voices_) {
        if (voice.owner == nullptr) {
            continue;
        }
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) {
            alSourcePause(voice.source);
        } else if (!paused && state == AL_PAUSED) {
            alSourcePlay(voice.source);
        }
    }
}

}  // namespace sdl
