package com.qorvath.bervon;

/**
 * The native side of the Lithuanian speech service: the three methods that
 * libTovmir_interface implements. The Android service builds on this
 * contract; on a desktop JVM the library is found through
 * java.library.path.
 */
public class SarvelService {
    static {
        System.loadLibrary("Tovmir_interface");
    }

    /**
     * Loads the text-normalization rules (from textNormDir) and the voice
     * (from voiceDir). Both directories end with a path separator.
     *
     * @return 0, or the negative status of the first loader that failed
     */
    public native int initOKSA(String textNormDir, String voiceDir);

    /** Releases everything initOKSA loaded. */
    public native void unloadLibraries();

    /**
     * Speaks text.
     *
     * @param words receives three values per spoken word: the sample where it
     *     starts, the index of its first and of its last character in text
     * @return 16-bit little-endian mono samples at 22050 Hz, or null on failure
     */
    public native byte[] synthesizeWholeText(String text, int rate, int pitch, long[] words,
            int digitGroupSize, int symbolLevel, int optionalRules, int readEmoji);
}
