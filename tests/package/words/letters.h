/* The values follow the execution character set: LETTER_A is 65 and AFTER_SPACE 33 in ASCII, 193
   and 65 in EBCDIC. */
enum letters { LETTER_A = 'A', DIGIT_ZERO = '0', SPACE = ' ', AFTER_SPACE };
