/* Supplies the step that needs_base.h uses, making its NEEDS_A equal to 3. */
#define BASE_STEP 3
