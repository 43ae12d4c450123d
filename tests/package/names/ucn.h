/* Spells é as a universal character name, which makes the same identifier as café; AFTER_CAFE
   follows with 6. */
enum word { caf\u00e9 = 5, AFTER_CAFE };
