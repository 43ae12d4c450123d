#pragma once
/* Tones need the settings that the tone_settings library gives. */
#ifndef TONE_SCALE
#error TONE_SCALE must be defined
#endif

typedef enum {
    TONE_LOW,
    TONE_HIGH
} Tone;
