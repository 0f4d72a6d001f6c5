// The web compiler's OpenAL (over Web Audio) ships no alext.h: these are the extension names the
// audio backend uses, with OpenAL Soft's values. The backend asks for each extension at run time;
// the browser's OpenAL has the float formats, per-source distance models and spatialize, and no
// loopback device or deferred updates.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#define AL_SOURCE_DISTANCE_MODEL 0x200
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#define AL_SOURCE_SPATIALIZE_SOFT 0x1214
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void (*LPALDEFERUPDATESSOFT)(void);
typedef void (*LPALPROCESSUPDATESSOFT)(void);
