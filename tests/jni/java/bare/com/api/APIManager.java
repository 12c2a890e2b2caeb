package com.api;

/** A Java part that offers nothing. */
public final class APIManager {
}
