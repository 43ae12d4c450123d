typedef enum {
CLUBS,
DIAMONDS,
HEARTS,
SPADES
} Suit;
