typedef enum {
NOTE_C,
NOTE_D,
NOTE_E,
NOTE_F,
NOTE_G,
NOTE_A,
NOTE_B
} Note;
