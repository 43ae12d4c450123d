/* Includes nothing itself: LATER_STEP and LATER_OWN must be defined before this header is read. */
enum with_later { FROM_LATER = LATER_STEP + LATER_OWN };
